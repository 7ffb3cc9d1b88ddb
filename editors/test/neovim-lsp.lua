-- Run by editors/test/run with the setup of docs/lsp.md as init.lua and vorlane-lsp also on the
-- PATH: a model file and a macro file each get one client, the same one, started from the
-- command the setup names.
local server, files = arg[1], { arg[2], arg[3] }
local failures = 0
local clients = {}
for _, file in ipairs(files) do
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  vim.wait(10000, function() return #vim.lsp.get_clients({ bufnr = 0 }) > 0 end, 50)
  local attached = vim.lsp.get_clients({ bufnr = 0 })
  local cmd = attached[1] and attached[1].config.cmd[1]
  print(('%s: %d client(s), %s'):format(vim.fn.fnamemodify(file, ':t'), #attached, tostring(cmd)))
  if #attached ~= 1 or cmd ~= server then failures = failures + 1 end
  clients[attached[1] and attached[1].id or -1] = true
end
if vim.tbl_count(clients) ~= 1 then
  print('FAILED: the two files have different clients')
  failures = failures + 1
end
os.exit(failures == 0 and 0 or 1)
