-- For the screenshot: Neovim with vorlane-lsp attached, its diagnostics shown, and the completion
-- menu open after "stoch_simul(" on the last line. Loaded with -u by test/lsp/nvim/screenshot.
local server = vim.env.VORLANE_LSP
vim.o.termguicolors = false
vim.o.completeopt = 'menuone,noinsert'
vim.o.pumheight = 12
vim.api.nvim_create_autocmd('BufEnter', {
  callback = function(ev)
    vim.lsp.start({ name = 'vorlane', cmd = { server }, root_dir = vim.fs.dirname(ev.file) })
    vim.bo[ev.buf].omnifunc = 'v:lua.vim.lsp.omnifunc'
  end,
})
vim.diagnostic.config({ virtual_text = true, signs = true })
