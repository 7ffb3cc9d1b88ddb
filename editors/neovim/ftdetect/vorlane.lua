-- .mod files that are model or macro files, told by their content; other .mod files keep Neovim's
-- own detection.
vim.filetype.add({
  extension = {
    mod = function(path, bufnr) return require('vorlane').filetype_of_mod(path, bufnr) end,
  },
})
