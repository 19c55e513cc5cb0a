-- The three listings in turn, for the memory soak.
dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "report.lua")

local paths = { "/Masa", "/Stok", "/AdisyonHareket" }
local turn = 0

request = function()
  turn = turn % #paths + 1
  return wrk.format("GET", paths[turn])
end
