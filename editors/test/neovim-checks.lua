-- Run by editors/test/run in a headless Neovim with the package: file type detection of a model
-- file, a macro file and a .mod file of another language, the folds of two examples against
-- editors/test/expected/folds-*.txt ("first-last" line numbers, one fold a line), indentation,
-- `gcc` and the injections.
local root, expected = arg[1], arg[2]
local failures = 0
local function check(ok, message)
  if not ok then
    failures = failures + 1
    print('FAILED: ' .. message)
  end
end

-- A model whose first statement comes after 300 comment lines, its keyword alone on its line.
local late = vim.fn.tempname() .. '.mod'
local late_lines = {}
for i = 1, 300 do late_lines[i] = '// note ' .. i end
vim.list_extend(late_lines, { 'var', '  y', '  c;' })
vim.fn.writefile(late_lines, late)

local detection = {
  { root .. '/examples/rbc.mod', 'vorlane' },
  { root .. '/examples/macro/regions.mod', 'vorlane_macro' },
  { root .. '/editors/test/fixtures/modula.mod', 'modula2' },
  { root .. '/editors/test/fixtures/values.mod', 'vorlane' },
  { late, 'vorlane' },
}
for _, case in ipairs(detection) do
  vim.cmd('edit ' .. vim.fn.fnameescape(case[1]))
  check(vim.bo.filetype == case[2], case[1] .. ': file type ' .. vim.bo.filetype .. ', expected ' .. case[2])
  print(('file type of %s: %s'):format(vim.fn.fnamemodify(case[1], ':t'), vim.bo.filetype))
  -- A model file is painted by the model language alone: the macro language's set-up stays off.
  if case[2] == 'vorlane' then
    local highlighter = vim.treesitter.highlighter.active[vim.api.nvim_get_current_buf()]
    local lang = highlighter and highlighter.tree:lang()
    check(lang == 'vorlane', case[1] .. ': highlighted as ' .. tostring(lang))
  end
  vim.cmd('bwipeout!')
end

-- The folds of a file: where a fold level rises, the fold runs to the last line at that level.
local function folds_of(file)
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  local parser = vim.treesitter.get_parser(0)
  parser:parse(true)
  local n = vim.api.nvim_buf_line_count(0)
  -- Neovim computes the folds after a parse of its own, which a busy machine may finish only on a
  -- later turn of the event loop: wait for the first fold (both files have folds).
  vim.wait(10000, function()
    vim.cmd('normal! zx')
    for l = 1, n do
      if vim.fn.foldlevel(l) > 0 then return true end
    end
    return false
  end, 50)
  local out = {}
  for l = 1, n do
    local level, before = vim.fn.foldlevel(l), l > 1 and vim.fn.foldlevel(l - 1) or 0
    for depth = before + 1, level do
      local last = l
      while last < n and vim.fn.foldlevel(last + 1) >= depth do last = last + 1 end
      table.insert(out, ('%d-%d'):format(l, last))
    end
  end
  vim.cmd('bwipeout!')
  return out
end

for _, name in ipairs({ 'estimation', 'shocks_and_values' }) do
  local got = folds_of(root .. '/examples/' .. name .. '.mod')
  local want = vim.fn.readfile(expected .. '/folds-' .. name .. '.txt')
  check(vim.deep_equal(got, want), name .. '.mod folds ' .. table.concat(got, ' ') .. ', expected ' .. table.concat(want, ' '))
  print(('folds of %s.mod: %d'):format(name, #got))
end
-- Indentation: one level inside each block, none for the line that closes it.
vim.cmd('enew')
vim.api.nvim_buf_set_lines(0, 0, -1, false, { 'var y;', 'model;', 'y = 1;', 'end;', 'shocks;', 'var e;', 'stderr 1;', 'end;' })
vim.bo.filetype = 'vorlane'
vim.treesitter.get_parser(0):parse(true)
vim.cmd('silent normal! gg=G')
local indented = vim.api.nvim_buf_get_lines(0, 0, -1, false)
local want = { 'var y;', 'model;', '  y = 1;', 'end;', 'shocks;', '  var e;', '  stderr 1;', 'end;' }
check(vim.deep_equal(indented, want), 'indentation: ' .. table.concat(indented, ' | '))
print('indentation of blocks: ' .. (vim.deep_equal(indented, want) and 'as expected' or 'wrong'))
-- Indentation while typing, in the order a block is written, and of continuation lines.
local function typed(filetype, keys)
  vim.cmd('enew!')
  vim.bo.filetype = filetype
  vim.api.nvim_feedkeys(vim.api.nvim_replace_termcodes('i' .. keys .. '<Esc>', true, false, true), 'xt', false)
  return vim.api.nvim_buf_get_lines(0, 0, -1, false)
end
local typing = {
  { 'vorlane', 'model;<CR>y = 1;<CR>c = y;<CR>end;', { 'model;', '  y = 1;', '  c = y;', 'end;' } },
  { 'vorlane', 'shocks;<CR>var e;<CR>stderr 1;<CR>end;', { 'shocks;', '  var e;', '  stderr 1;', 'end;' } },
  { 'vorlane_macro', '@#for c in cs<CR>x = 1;<CR>@#endfor', { '@#for c in cs', '  x = 1;', '@#endfor' } },
}
for _, case in ipairs(typing) do
  local got = typed(case[1], case[2])
  check(vim.deep_equal(got, case[3]), 'typing ' .. case[2] .. ': ' .. table.concat(got, ' | '))
end
local reindented = {
  { 'vorlane', { 'model;', 'y = a * k(-1)', '      + b * c;', 'end;' }, { 'model;', '  y = a * k(-1)', '      + b * c;', 'end;' } },
  { 'vorlane_macro', { '@#for c in cs', 'x = 1;', '  @#  endfor' }, { '@#for c in cs', '  x = 1;', '@#  endfor' } },
}
for _, case in ipairs(reindented) do
  vim.cmd('enew!')
  vim.api.nvim_buf_set_lines(0, 0, -1, false, case[2])
  vim.bo.filetype = case[1]
  vim.cmd('silent normal! gg=G')
  local got = vim.api.nvim_buf_get_lines(0, 0, -1, false)
  check(vim.deep_equal(got, case[3]), 'gg=G: ' .. table.concat(got, ' | '))
end
print('indentation while typing and of continuation lines: checked')
-- gcc: a "%" comment is taken away, a "//" one too, and other lines get "// ".
for _, case in ipairs({ { '% a note', 'a note' }, { '  %a note', '  a note' }, { 'x = 1;', '// x = 1;' }, { '// x = 1;', 'x = 1;' } }) do
  vim.cmd('enew!')
  vim.bo.filetype = 'vorlane'
  vim.api.nvim_buf_set_lines(0, 0, -1, false, { case[1] })
  vim.cmd('normal gcc')
  local got = vim.api.nvim_get_current_line()
  check(got == case[2], 'gcc on ' .. case[1] .. ': ' .. got)
end
print('gcc on comments: checked')
-- Injections: the package leaves out the injections of the model language while neither injected
-- language has a parser (Neovim carries none), and lines of the host language still go to a matlab
-- parser once there is one (a stand-in here: the model language's library under that name).
local native = vim.fn.tempname() .. '.mod'
vim.fn.writefile({ 'var y;', '1 + 2', 'model;', 'y = 1;', 'end;' }, native)
local function injected_languages()
  vim.cmd('edit ' .. vim.fn.fnameescape(native))
  local parser = vim.treesitter.get_parser(0)
  parser:parse(true)
  local languages = vim.tbl_keys(parser:children())
  vim.cmd('bwipeout!')
  return languages
end
local languages = injected_languages()
check(#languages == 0, 'injections without their parsers: ' .. vim.inspect(languages))
local library = vim.api.nvim_get_runtime_file('parser/vorlane.so', false)[1]
vim.treesitter.language.add('matlab', { path = library, symbol_name = 'vorlane' })
languages = injected_languages()
check(vim.deep_equal(languages, { 'matlab' }), 'injections with a matlab parser: ' .. vim.inspect(languages))
print('injections: checked')
os.exit(failures == 0 and 0 or 1)
