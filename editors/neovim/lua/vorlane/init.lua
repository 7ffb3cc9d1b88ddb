-- The vorlane languages in Neovim: file type detection, the keyword directive the generated
-- highlights use, and what a buffer of either language gets (highlighting, folds, comments,
-- indentation, the language server).
local M = {}

local captured_types = require('vorlane.captured_types')

-- Keywords of statements that begin a model file: enough to tell a model file from the other
-- languages that use the .mod extension.
local model_words = {
  'var', 'varexo', 'varexo_det', 'parameters', 'model', 'model_local_variable', 'predetermined_variables',
  'trend_var', 'log_trend_var', 'change_type', 'heterogeneity_dimension', 'initval', 'endval', 'histval',
  'shocks', 'steady_state_model', 'estimated_params', 'varobs', 'stoch_simul', 'steady', 'check',
  'var_model', 'set_time', 'data', 'estimation', 'simul', 'perfect_foresight_setup',
}
local model_word_set = {}
for _, w in ipairs(model_words) do model_word_set[w] = true end

-- Modula-2 writes its keywords in capitals and assigns with ":=": a file with these is not a model
-- file, even where its constant declarations ("Max = 10;") look like a model's assignments.
local function modula_sign(text)
  return text:find(':=', 1, true) or text:match('^%s*MODULE%s') or text:match('^%s*BEGIN%f[%W]')
    or text:match('^%s*DEFINITION%s') or text:match('^%s*IMPLEMENTATION%s')
end

-- What one line (comments taken off) says: 'statement' for a line that starts a model statement
-- (a declaration keyword may stand alone on its line, its list below), 'assignment' for
-- `name = value;`, 'other' for a sign of another language, nil for nothing.
local function line_kind(text)
  if modula_sign(text) then return 'other' end
  local word, rest = text:match('^%s*([%a_][%w_]*)(.*)$')
  if not word then return nil end
  if model_word_set[word] and (rest:match('^%s*[;(]') or rest:match('^%s+[%a_$]') or rest:match('^%s*$')) then
    return 'statement'
  end
  if rest:match('^%s*=[^=].*;%s*$') then return 'assignment' end
  return nil
end

-- 'vorlane_macro' for a file with macro directives or interpolations, 'vorlane' for a file with a
-- model statement before them, or with assignments only (an included file of parameter values),
-- nil for anything else. `lines(row)` gives the lines from a row on, none past the end.
function M.detect(lines)
  local in_block_comment = false
  local assignments, other = false, false
  local row = 0
  while true do
    local chunk = lines(row)
    if not chunk or #chunk == 0 then break end
    for _, line in ipairs(chunk) do
      if line:match('^%s*@#') or line:find('@{', 1, true) then return 'vorlane_macro' end
      local text = line
      if in_block_comment then
        local close = text:find('*/', 1, true)
        text = close and text:sub(close + 2) or ''
        in_block_comment = not close
      end
      text = text:gsub('//.*$', '')
      if text:find('/*', 1, true) and not text:find('*/', 1, true) then in_block_comment = true end
      local kind = line_kind(text)
      if kind == 'statement' and not other then return 'vorlane' end
      assignments = assignments or kind == 'assignment'
      other = other or kind == 'other'
    end
    row = row + #chunk
  end
  if assignments and not other then return 'vorlane' end
  return nil
end

-- The lines of a buffer from a row on, a thousand at a time: detection reads on until it knows.
local function buffer_lines(bufnr)
  return function(row) return vim.api.nvim_buf_get_lines(bufnr, row, row + 1000, false) end
end

-- The .mod handler: ours for model and macro files, Neovim's own for every other .mod file.
function M.filetype_of_mod(path, bufnr)
  local ft = M.detect(buffer_lines(bufnr))
  if ft then return ft end
  local ok, detect = pcall(require, 'vim.filetype.detect')
  if ok and detect.mod then return detect.mod(path, bufnr) end
end

-- The stretch from (r1, c1) to (r2, c2) without its leading and trailing blanks, or nil when it is
-- blank: a hidden keyword ("model", "end", "stoch_simul") between two children of a node.
local function trimmed(bufnr, r1, c1, r2, c2)
  local count = vim.api.nvim_buf_line_count(bufnr)
  if r2 >= count then -- a node that ends after the last newline
    r2 = count - 1
    c2 = #vim.api.nvim_buf_get_lines(bufnr, r2, r2 + 1, false)[1]
  end
  if r1 > r2 or (r1 == r2 and c1 >= c2) then return nil end
  local first, last
  for i, l in ipairs(vim.api.nvim_buf_get_text(bufnr, r1, c1, r2, c2, {})) do
    local a = l:find('%S')
    if a then
      local row, col0 = r1 + i - 1, (i == 1) and c1 or 0
      first = first or { row, col0 + a - 1 }
      last = { row, col0 + #l - l:reverse():find('%S') + 1 }
    end
  end
  return first and { first[1], first[2], last[1], last[2] }
end

-- Whether the node is what a pattern asks for (see captured_types.lua).
local regexes = {}
local function meets(node, pattern, bufnr)
  if pattern.regex then
    regexes[pattern.regex] = regexes[pattern.regex] or vim.regex(pattern.regex)
    local text = vim.treesitter.get_node_text(node, bufnr)
    if not regexes[pattern.regex]:match_str(text) then return false end
  end
  local want, at = pattern.tokens, 1
  for i = 0, node:child_count() - 1 do
    if at > #want then break end
    local child = node:child(i)
    if not child:named() and child:type() == want[at] then at = at + 1 end
  end
  return at > #want
end

-- True when a capture other than @keyword paints the node's own text: the nearest node around it
-- (itself included) that a pattern captures is captured by another name.
local function painted_elsewhere(node, language, bufnr)
  local types = captured_types[language] or {}
  while node do
    for _, pattern in ipairs(types[node:type()] or {}) do
      if meets(node, pattern, bufnr) then return not pattern.keyword end
    end
    node = node:parent()
  end
  return false
end

local function line_length(bufnr, row)
  return #(vim.api.nvim_buf_get_lines(bufnr, row, row + 1, false)[1] or '')
end

local function one(node)
  if type(node) == 'table' then return node[#node] end
  return node
end

-- The child of `owner` just before `node`, or nil: the children are walked from the first, since
-- Neovim's sibling lookups go through the parent, which tree-sitter finds from the root down.
local function previous_child(owner, node)
  local previous
  local id = node:id()
  for child in owner:iter_children() do
    if child:id() == id then return previous end
    previous = child
  end
end

-- The range of own text that a (#vorlane-gap! @capture MODE LANGUAGE [@_node]) capture paints:
--   "lead": the capture is the node; its text before its first child, on its first row (all of
--           it when it has no children);
--   "before": the capture is a child of the node (`owner`); the node's text before it, on the row
--             where it starts;
--   "after": the capture is the last child of the node; the text after it, on the row where it ends.
local function gap_range(source, node, mode, owner)
  local sr, sc, er, ec = node:range()
  if mode == 'lead' then
    if node:child_count() == 0 then return trimmed(source, sr, sc, er, ec) end
    local fr, fc = node:child(0):range()
    if fr > sr then fr, fc = sr, line_length(source, sr) end
    return trimmed(source, sr, sc, fr, fc)
  end
  local pr, pc, per, pec = owner:range()
  if mode == 'before' then
    local previous = previous_child(owner, node)
    local r, c = pr, pc
    if previous then
      _, _, r, c = previous:range()
    end
    if r < sr then r, c = sr, 0 end
    return trimmed(source, r, c, sr, sc)
  end
  local last = owner:child(owner:child_count() - 1)
  if last and last:id() == node:id() then
    if per > er then per, pec = er, line_length(source, er) end
    return trimmed(source, er, ec, per, pec)
  end
end

-- (#vorlane-gap! @capture MODE LANGUAGE [@_node]): the capture is painted over a piece of the own
-- text of its node (lead) or of its parent (before, after): @_node, or where the pattern captures
-- no node around the child (a statement: see editors/generate), the parent looked up. The generated
-- patterns name the node types whose own text is a keyword; with a LANGUAGE, the type's answer
-- depends on the nodes around it, and the text is painted only where no capture other than @keyword
-- paints the node. Otherwise the capture covers nothing.
local function gap_directive(match, _, source, predicate, metadata)
  local id, mode, language = predicate[2], predicate[3], predicate[4]
  local node = one(match[id])
  if not node or type(source) ~= 'number' then return end
  local owner = node
  if mode ~= 'lead' then owner = predicate[5] and one(match[predicate[5]]) or node:parent() end
  local range
  if owner and (language == '' or not painted_elsewhere(owner, language, source)) then
    range = gap_range(source, node, mode, owner)
  end
  local sr, sc = node:range()
  metadata[id] = metadata[id] or {}
  metadata[id].range = range or { sr, sc, sr, sc }
end

function M.register_directive()
  vim.treesitter.query.add_directive('vorlane-gap!', gap_directive, { force = true, all = false })
end

-- Folds of model files. Neovim's own foldexpr computes the levels again over the rows of every
-- changed range of the tree, and an edit inside a long block (a model block nests one list level
-- per equation) changes a range as long as the block: a keystroke at 1 MB cost 180 ms. The folds of
-- the model language are its statements, two levels below the root, so they are read from the
-- query with that start depth, once per change of the buffer, and each line's level is looked up.
local fold_cache = {}
local function model_folds(buf)
  local tick = vim.api.nvim_buf_get_changedtick(buf)
  local cached = fold_cache[buf]
  if cached and cached.tick == tick then return cached end
  local folds = { tick = tick, starts = {}, stops = {} }
  fold_cache[buf] = folds
  local ok, parser = pcall(vim.treesitter.get_parser, buf, 'vorlane')
  local query = ok and parser and vim.treesitter.query.get('vorlane', 'folds')
  if not query then return folds end
  local root = parser:parse()[1]:root()
  for _, node in query:iter_captures(root, buf, 0, -1, { max_start_depth = 2 }) do
    local sr, _, er, ec = node:range()
    if ec == 0 then er = er - 1 end
    if er - sr + 1 > vim.wo.foldminlines then
      table.insert(folds.starts, sr + 1)
      table.insert(folds.stops, er + 1)
    end
  end
  return folds
end

-- The fold level of line lnum: '>1' where a statement of several lines starts, 1 inside it.
function M.foldexpr(lnum)
  local buf = vim.api.nvim_get_current_buf()
  local folds = model_folds(buf)
  local lo, hi = 1, #folds.starts
  while lo <= hi do -- the last fold starting at or before lnum
    local mid = math.floor((lo + hi) / 2)
    if folds.starts[mid] <= lnum then lo = mid + 1 else hi = mid - 1 end
  end
  if hi < 1 or folds.stops[hi] < lnum then return 0 end
  return folds.starts[hi] == lnum and '>1' or 1
end

vim.api.nvim_create_autocmd('BufWipeout', { callback = function(event) fold_cache[event.buf] = nil end })

-- Indentation: one level for each block around the line, none for the line that closes it. While a
-- block is typed top-down it has no "end;" yet and the tree holds no block: the line after a block's
-- first line ("model;", "shocks;", "@#for ...") is then one level in from it, and a line below that
-- as far in as the line above it (one level less for a line that closes the block). A line that continues
-- the one above (which ends in neither ";" nor "]", nor opens a block) keeps the indentation it has,
-- so that continuation lines aligned by hand stay where they are.
local block_openers = {}
for _, word in ipairs({
  'model', 'shocks', 'initval', 'endval', 'histval', 'steady_state_model', 'estimated_params',
  'estimated_params_init', 'estimated_params_bounds', 'mshocks', 'observation_trends',
  'deterministic_trends', 'optim_weights', 'homotopy_setup', 'conditional_forecast_paths',
  'shock_groups', 'moment_calibration', 'irf_calibration', 'ramsey_constraints', 'occbin_constraints',
  'epilogue', 'filter_initial_state', 'matched_moments', 'svar_identification',
}) do
  block_openers[word] = true
end
local function code_of(text) return (text:gsub('//.*$', ''):gsub('%s+$', '')) end
local function opens_block(text)
  local word = text:match('^%s*([%a_][%w_]*)')
  return (word and block_openers[word] and text:match(';$')) or text:match('^%s*@#%s*for%f[%W]')
    or text:match('^%s*@#%s*if') or text:match('^%s*@#%s*else')
end
local function closes_block(text)
  return text:match('^%s*end%f[%W]') or text:match('^%s*@#%s*end') or text:match('^%s*@#%s*else')
end

local blocks_query = {}
function M.indent(lnum)
  local buf = vim.api.nvim_get_current_buf()
  local ok, parser = pcall(vim.treesitter.get_parser, buf)
  if not ok or not parser then return -1 end
  local tree = parser:parse()[1]
  local lang = parser:lang()
  blocks_query[lang] = blocks_query[lang] or vim.treesitter.query.get(lang, 'folds')
  local row = lnum - 1
  local line = vim.fn.getline(lnum)
  local above = vim.fn.prevnonblank(lnum - 1)
  local previous = above > 0 and code_of(vim.fn.getline(above)) or ''
  local sw = vim.fn.shiftwidth()
  if opens_block(previous) then return vim.fn.indent(above) + (closes_block(line) and 0 or sw) end
  local continues = previous ~= '' and not previous:match('[;%]]$') and not previous:match('^%s*@#')
    and not previous:match('%*/$')
  if continues and not closes_block(line) then return -1 end
  -- A block still without its "end;" is an error in the tree: the line above tells the level.
  if tree:root():has_error() and above > 0 then
    return math.max(vim.fn.indent(above) - (closes_block(line) and sw or 0), 0)
  end
  local depth = 0
  for _, node in blocks_query[lang]:iter_captures(tree:root(), buf, row, row + 1) do
    local sr, _, er = node:range()
    if sr < row and er >= row then depth = depth + 1 end
  end
  if closes_block(line) then depth = depth - 1 end
  return math.max(depth, 0) * sw
end

-- Neovim's highlighter keeps at most 256 query matches in progress (its default) and drops the
-- rest without a word; the own-text patterns of the highlights need more on long equations (an
-- operator at the start of a continuation line lost its colour). The highlights queries of both
-- languages get a larger limit. They are kept here, so that the highlighter's cached lookup of a
-- query returns these very objects.
local match_limit = 4096
local raised = {}
local function raise_match_limit(language)
  if raised[language] then return end
  local query = vim.treesitter.query.get(language, 'highlights')
  if not query then return end
  local iter_captures = query.iter_captures
  function query:iter_captures(node, source, start, stop, opts)
    opts = vim.tbl_extend('keep', opts or {}, { match_limit = match_limit })
    return iter_captures(self, node, source, start, stop, opts)
  end
  raised[language] = query
end

-- Whether a language has a parser here: language.add returns nil and a message without one (older
-- releases throw, and return nothing on success).
local function has_parser(language)
  local ok, loaded, message = pcall(vim.treesitter.language.add, language)
  return ok and (loaded == true or message == nil)
end

-- Whether an injections query can hand text to a parser here: a language it names has one, or it
-- takes the language from the text (an @injection.language capture).
local function injects_anything(query)
  if vim.tbl_contains(query.captures, 'injection.language') then return true end
  for _, pattern in pairs(query.info.patterns) do
    for _, step in ipairs(pattern) do
      if step[1] == 'set!' and step[2] == 'injection.language' and has_parser(step[3]) then return true end
    end
  end
  return false
end

-- Empty injections for the languages whose injected languages have no parser here (the model
-- language's TeX names and host-language lines, without a latex or matlab parser): Neovim runs the
-- injections query over the rows it parses on every key, to find text it could not parse (1 ms a
-- key at 1 MB, where the query goes down the model block's list level by level). A parser that is
-- added later counts from the next buffer's parser on.
local function injections_without_parsers()
  local empty = {}
  for _, language in ipairs({ 'vorlane', 'vorlane_macro' }) do
    local query = vim.treesitter.query.get(language, 'injections')
    if query and not injects_anything(query) then empty[language] = '' end
  end
  return empty
end

-- What a buffer of either language gets.
function M.attach(buf, language)
  buf = (buf == 0) and vim.api.nvim_get_current_buf() or buf
  raise_match_limit('vorlane')
  raise_match_limit('vorlane_macro')
  -- The parser of the buffer, made here with those injections; vim.treesitter.start takes it.
  vim.treesitter.get_parser(buf, language, { injections = injections_without_parsers() })
  vim.treesitter.start(buf, language)
  vim.bo[buf].commentstring = '// %s'
  vim.bo[buf].comments = 's1:/*,mb:*,ex:*/,://,:%'
  -- `gcc` on a line comment written with "%" takes that comment away (Neovim's commenting knows
  -- only 'commentstring', and would add "// " before the "%").
  vim.keymap.set('n', 'gcc', function()
    if vim.api.nvim_get_current_line():match('^%s*%% ') then return '^2x' end
    if vim.api.nvim_get_current_line():match('^%s*%%') then return '^x' end
    return 'gc_'
  end, { buffer = buf, expr = true, remap = true, desc = 'Toggle the comment of the line' })
  vim.bo[buf].indentexpr = "v:lua.require'vorlane'.indent(v:lnum)"
  -- Indent again when a line's first word closes a block ("end", "@#endfor", "@#else").
  vim.bo[buf].indentkeys = '0{,0},0),0],!^F,o,O,e,=end,=@#end,=@#else'
  vim.bo[buf].shiftwidth = 2
  vim.bo[buf].expandtab = true
  -- Folds from folds.scm, all open at first (the window is the current one in a FileType event).
  vim.opt_local.foldmethod = 'expr'
  vim.opt_local.foldexpr = language == 'vorlane' and "v:lua.require'vorlane'.foldexpr(v:lnum)"
    or 'v:lua.vim.treesitter.foldexpr()'
  vim.opt_local.foldlevel = 99
  -- The language server: vim.g.vorlane_lsp_cmd (default { 'vorlane-lsp' }), when it can run; one
  -- client for both languages, reused by every buffer of the same root.
  local cmd = vim.g.vorlane_lsp_cmd or { 'vorlane-lsp' }
  if vim.fn.executable(cmd[1]) == 1 then
    local name = vim.api.nvim_buf_get_name(buf)
    vim.lsp.start({
      name = 'vorlane-lsp',
      cmd = cmd,
      root_dir = vim.fs.root(buf, { 'vorlane.toml', '.git' }) or vim.fs.dirname(name),
    }, { bufnr = buf })
  end
end

return M
