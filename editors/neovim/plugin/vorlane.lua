-- Loaded once at startup: the directive that the highlights of both languages use, and what a
-- buffer of either language gets. A FileType autocommand, not ftplugin/ files: Neovim sources
-- ftplugin/vorlane_*.lua for the file type vorlane too, so a model file would get the macro
-- language's set-up as well.
require('vorlane').register_directive()
vim.api.nvim_create_autocmd('FileType', {
  pattern = { 'vorlane', 'vorlane_macro' },
  group = vim.api.nvim_create_augroup('vorlane', {}),
  callback = function(event) require('vorlane').attach(event.buf, event.match) end,
})
