-- Prints the tree of each file as an S-expression, parsed with the library given (run headless:
-- nvim -l trees.lua LANGUAGE LIBRARY FILE...): the trees of two editors compared by editors/test/run.
local language, library = arg[1], arg[2]
vim.treesitter.language.add(language, { path = library })
for i = 3, #arg do
  local text = table.concat(vim.fn.readfile(arg[i], 'b'), '\n')
  local parser = vim.treesitter.get_string_parser(text, language)
  io.stdout:write(arg[i], '\n', parser:parse()[1]:root():sexpr(), '\n')
end
