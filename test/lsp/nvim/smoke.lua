-- Neovim's built-in client against vorlane-lsp: open a model file, receive its diagnostics,
-- complete after "stoch_simul(", jump to a definition, format with gq. Run by test/lsp/nvim/run with
-- nvim --headless -u NONE -l smoke.lua SERVER FILE; exits non-zero on the first failure.
local server, file = arg[1], arg[2]
local failures = 0
local function check(ok, what)
  io.stdout:write((ok and 'ok   ' or 'FAIL ') .. what .. '\n')
  if not ok then failures = failures + 1 end
end

local v = vim.version()
io.stdout:write(string.format('Neovim %d.%d.%d\n', v.major, v.minor, v.patch))

vim.cmd.edit(file)
local buf = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start({ name = 'vorlane', cmd = { server }, root_dir = vim.fs.dirname(file) })
check(client_id ~= nil, 'server started')

-- Diagnostics: the file ends with an unfinished command.
local got = vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 20)
check(got, 'diagnostics received')
if got then io.stdout:write('  ' .. vim.diagnostic.get(buf)[1].message .. '\n') end

-- Completion after "stoch_simul(" on the last line.
local last = vim.api.nvim_buf_line_count(buf) - 1
local line = vim.api.nvim_buf_get_lines(buf, last, last + 1, false)[1]
local params = { textDocument = { uri = vim.uri_from_bufnr(buf) }, position = { line = last, character = #line } }
local responses = vim.lsp.buf_request_sync(buf, 'textDocument/completion', params, 10000) or {}
local labels = {}
for _, r in pairs(responses) do
  for _, item in ipairs((r.result or {}).items or {}) do labels[item.label] = true end
end
check(labels['order'] and labels['irf'] and not labels['model'], 'completion offers the options of stoch_simul')

-- Go to the definition of "beta" from its use in the model block.
local use_row
for i, l in ipairs(vim.api.nvim_buf_get_lines(buf, 0, -1, false)) do
  if l:find('= beta %*') then use_row = i break end
end
local col = vim.api.nvim_buf_get_lines(buf, use_row - 1, use_row, false)[1]:find('beta')
vim.api.nvim_win_set_cursor(0, { use_row, col })
vim.lsp.buf.definition()
local jumped = vim.wait(10000, function()
  local row = vim.api.nvim_win_get_cursor(0)[1]
  return vim.api.nvim_buf_get_lines(buf, row - 1, row, false)[1]:find('^parameters') ~= nil
end, 20)
check(jumped, 'definition jumps to the parameters line')

-- gq over the whole buffer: the client sets 'formatexpr' to the server's range formatting; the
-- text becomes what vorlane-format prints for the file.
local expected = vim.fn.system({ vim.fs.dirname(server) .. '/vorlane-format', file })
vim.cmd('silent normal! gggqG')
local formatted = table.concat(vim.api.nvim_buf_get_lines(buf, 0, -1, false), '\n')
check(vim.bo[buf].formatexpr ~= '' and formatted == expected:gsub('\n$', ''), 'gq formats as vorlane-format does')

vim.lsp.get_client_by_id(client_id):stop()
vim.wait(2000, function() return vim.lsp.get_client_by_id(client_id) == nil end, 20)
os.exit(failures == 0 and 0 or 1)
