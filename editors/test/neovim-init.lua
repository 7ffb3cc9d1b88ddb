-- The test's Neovim start-up file: the package added as a user adds it (one line), a bare screen,
-- and, when VORLANE_TEST_COLOURS names a file of "class colour bold" lines, the test colour scheme.
vim.opt.runtimepath:prepend(vim.env.VORLANE_NEOVIM_PACKAGE)
vim.o.termguicolors = true
vim.o.laststatus = 0
vim.o.ruler = false
vim.o.showcmd = false
vim.o.showmode = false
vim.o.number = false
vim.o.signcolumn = 'no'
vim.o.wrap = false
vim.o.cmdheight = 1
vim.opt.shortmess:append('I')
vim.opt.fillchars = { eob = ' ' }
local colours = vim.env.VORLANE_TEST_COLOURS
if colours and colours ~= '' then
  vim.cmd('highlight clear')
  vim.api.nvim_set_hl(0, 'Normal', { fg = '#d0d0d0', bg = '#000000' })
  for line in io.lines(colours) do
    local class, colour, bold = line:match('^(%S+) (%S+) (%d)$')
    vim.api.nvim_set_hl(0, '@' .. class, { fg = colour, bold = bold == '1' })
  end
end
