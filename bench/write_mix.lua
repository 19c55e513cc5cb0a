-- A waiter's writes: add a line to one of the open bills, then step up the
-- quantity of the line just added. Each wrk thread keeps its own new lines.
dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "report.lua")

local headers = { ["Content-Type"] = "application/json; charset=utf-8" }
local new_lines = {}
local n = 0

request = function()
  local sn = table.remove(new_lines)
  if sn then
    return wrk.format("PUT", "/Miktar", headers, '{"SN":"' .. sn .. '","ID":"1"}')
  end
  n = n + 1
  local body = string.format('{"STOK_ID":"%d","ADISYON_ID":"%d","GARSON":"Garson %d"}',
    n * 7 % 500 + 1, n % 300 + 1, n % 30 + 1)
  return wrk.format("POST", "/AdisyonHareket", headers, body)
end

-- Only the insert answers a body: the new line's number.
response = function(status, headers, body)
  if status == 200 and body:match("^%d+$") then table.insert(new_lines, body) end
end
