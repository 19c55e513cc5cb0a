-- One line for bench/run: requests/s, latency p50 and p99 in ms, socket
-- errors (connect, read, write), answers that were not 2xx or 3xx, and wrk's
-- own timeouts (no answer within its 2 s), counted apart.
done = function(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("RESULT %.1f %.3f %.3f %d %d %d\n",
    summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    e.connect + e.read + e.write, e.status, e.timeout))
end
