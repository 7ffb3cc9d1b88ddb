-- Neovim's tree-sitter parse after a key, headless, without painting: the file is parsed, then a "z"
-- is typed three times at the start of the first line, from a fraction of the file on, that matches
-- a Lua pattern, and each reparse is timed as the highlighter asks for it (the rows around the key,
-- Neovim's 3 ms slices). Prints the parser's own time of each key. Reports only.
--   nvim --headless --clean -l bench/editors/reparse.lua PACKAGE_RTP FILE LANGUAGE PATTERN [FRACTION]
--   (PACKAGE_RTP: a folder with parser/LANGUAGE.so, e.g. editors/neovim; FRACTION default 0.5)
local rtp, file, language, pattern, fraction = arg[1], arg[2], arg[3], arg[4], tonumber(arg[5] or '0.5')
vim.opt.runtimepath:prepend(rtp)
vim.cmd.edit(file)
local buf = vim.api.nvim_get_current_buf()
local parser = vim.treesitter.get_parser(buf, language)
parser:parse()

-- The parser's own time, summed over the slices of one parse.
local parse_ms = 0
local methods = getmetatable(parser._parser).__index
local parse = methods.parse
methods.parse = function(...)
  local t = vim.uv.hrtime()
  local tree, changes = parse(...)
  parse_ms = parse_ms + (vim.uv.hrtime() - t) / 1e6
  return tree, changes
end

local row = math.floor(vim.api.nvim_buf_line_count(buf) * fraction)
while not vim.api.nvim_buf_get_lines(buf, row, row + 1, false)[1]:match(pattern) do
  row = row + 1
end
for key = 1, 3 do
  vim.api.nvim_buf_set_text(buf, row, 0, row, 0, { 'z' })
  parse_ms = 0
  local done = false
  local t = vim.uv.hrtime()
  parser:parse({ { row - 25, row + 25 } }, function() done = true end)
  vim.wait(10000, function() return done end, 1)
  print(string.format('line %d, key %d: parse %.1f ms, to the parsed tree %.1f ms', row + 1, key, parse_ms,
    (vim.uv.hrtime() - t) / 1e6))
end
