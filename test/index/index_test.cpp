// The semantic index on small model texts: what it declares, uses and resolves.
#include <gtest/gtest.h>

#include <string>

#include "model_index.h"
#include "model_parse.h"
#include "support/trees.h"
#include "ts_handles.h"

namespace vorlane::index {
namespace {

// Builds the index from short model texts and compares its tables with the expected names, roles,
// ranges and cross-references. index_of parses with the model grammar alone, while
// index_without_host_lines goes through parse_model for texts that contain host lines; both then
// hand the root node and the same text to build. Entries point at each other by position: a use
// holds the number of its declaration, or kNone, and a value holds the number of its use. uses and
// dump flatten an index into one string, so a single comparison covers order, roles and resolution
// together.
struct Indexed {
  std::string text;
  TreeHandle tree;
  Index index;
};

Indexed index_of(std::string text) {
  // The parameter is moved from here, so the parse and the build below must both read out.text.
  Indexed out{std::move(text), nullptr, {}};
  out.tree.reset(testing::parse(tree_sitter_vorlane(), out.text));
  // The root node points into the tree, so the tree has to be stored before this call and kept
  // alive during it.
  out.index = build(ts_tree_root_node(out.tree.get()), out.text);
  return out;
}

// "name:role[:lag]" for every use, in file order.
std::string uses(const Index &index) {
  std::string out;
  for (const Use &u : index.uses) {
    if (!out.empty()) out += ' ';
    out += u.name + ":" + std::string(role_name(u.role));
    // The number appears only when has_lead_lag is set, and a lead has no plus sign: c(+1) gives
    // "c:equation:1", a plain c gives "c:equation".
    if (u.has_lead_lag) out += ":" + std::to_string(u.lead_lag);
    // "?" marks a name that resolves to no declaration, like b in UsesOutsideTheModel.
    if (u.declaration == kNone) out += "?";
  }
  return out;
}

// What the checks of regimes, selections, shock blocks, priors and lists read from the text.
TEST(Index, ConstraintsSelectionsShockValuesPriorsAndListOwners) {
  auto r = index_of(
      "var y i;\nvarexo e u;\nparameters a;\nmodel;\n[name = 'r', bind = 'zlb'] i = 0;\nend;\n"
      "occbin_constraints;\nname 'zlb'; bind i <= 0; relax i > 0;\nend;\n"
      "model_replace('r', 'q');\ni = a * y;\nend;\n"
      "shocks;\nvar e = 0.01;\nvar e, u = 0.002;\nvar u; periods 1:4 6; values 0.1 0.2 0.3;\nend;\n"
      "estimated_params;\na, 0.5, 0, 1, beta_pdf, 0.5, 0.2;\na, , , , uniform_pdf, , , -2, -1;\nend;\n"
      "stoch_simul(irf_shocks = (e)) y;\nsteady_state_model;\ny = y(-1);\nend;\n");
  const Index &ix = r.index;
  ASSERT_EQ(ix.constraints.size(), 1u);
  EXPECT_EQ(ix.constraints[0].name, "zlb");
  // Both selectors come from model_replace: 'r' is the name tag of the equation in the model
  // block, 'q' names no equation and stays unmatched.
  ASSERT_EQ(ix.selectors.size(), 2u);
  EXPECT_TRUE(ix.selectors[0].matched);
  EXPECT_FALSE(ix.selectors[1].matched);
  EXPECT_EQ(ix.selectors[1].value, "q");
  std::string shocks;
  // v.use is a position in ix.uses, which gives the name a value belongs to.
  for (const Value &v : ix.values)
    if (ix.uses[v.use].role == Role::shock)
      shocks += ix.uses[v.use].name + "=" + v.text +
                (ix.uses[v.use].qualifier == Qualifier::covariance_of ? "c " : " ");
  // "var e, u = 0.002" gives one value, held by the second name and marked as a covariance. The
  // values 0.1 0.2 0.3 are absent here; they are counted in deterministic_shocks.
  EXPECT_EQ(shocks, "e=0.01 u=0.002c ");
  ASSERT_EQ(ix.deterministic_shocks.size(), 1u);
  // The range 1:4 counts as one entry next to 6, hence 2 periods against 3 values.
  EXPECT_EQ(ix.deterministic_shocks[0].periods, 2u);
  EXPECT_EQ(ix.deterministic_shocks[0].values, 3u);
  ASSERT_EQ(ix.estimated_entries.size(), 2u);
  // Empty fields have no node: each field keeps its place.
  const EstimatedEntry &uniform = ix.estimated_entries[1];
  EXPECT_TRUE(uniform.bounds.empty());
  // After uniform_pdf come two empty fields, then -2 and -1: four moments, with "-2" at position
  // 2. The three empty fields before the shape leave bounds empty instead.
  ASSERT_EQ(uniform.moments.size(), 4u);
  EXPECT_EQ(uniform.moments[0].text, "");
  EXPECT_EQ(uniform.moments[2].text, "-2");
  const EstimatedEntry &prior = ix.estimated_entries[0];
  // All three numbers before the shape land in bounds, 0.5, 0 and 1, and those after it in
  // moments.
  ASSERT_EQ(prior.bounds.size(), 3u);
  EXPECT_EQ(prior.bounds[2].text, "1");
  EXPECT_EQ(prior.shape.text, "beta_pdf");
  ASSERT_EQ(prior.moments.size(), 2u);
  EXPECT_EQ(prior.moments[1].text, "0.2");
  std::string owners;
  // list_owner is null for a use outside such a list, so it is tested before it is appended to the
  // string.
  for (const Use &u : ix.uses)
    if (u.list_owner) owners += u.name + ":" + u.list_owner + " ";
  EXPECT_EQ(owners, "e:o_irf_shocks y:stoch_simul ");
  EXPECT_NE(uses(ix).find("y:steady_state y:expression:-1"), std::string::npos) << uses(ix);
}

TEST(Index, DeclarationsWithTexLongNamesAndAttributes) {
  auto r =
      index_of("var y $Y$ (long_name = 'output', units = 'real') c;\nvarexo e;\nparameters a $\\alpha$;\n");
  ASSERT_EQ(r.index.declarations.size(), 4u);
  const Declaration &y = r.index.declarations[0];
  EXPECT_EQ(y.name, "y");
  EXPECT_EQ(y.kind, Kind::endogenous);
  EXPECT_EQ(y.tex_name, "Y");
  EXPECT_EQ(y.long_name, "output");
  // long_name fills its own field and still counts as an attribute, which puts units at position
  // 1.
  ASSERT_EQ(y.attributes.size(), 2u);
  EXPECT_EQ(y.attributes[1].first, "units");
  EXPECT_EQ(r.index.declarations[1].name, "c");
  EXPECT_EQ(r.index.declarations[2].kind, Kind::exogenous);
  // The dollar signs are dropped and the backslash is kept; the doubled one is only C++ escaping.
  EXPECT_EQ(r.index.declarations[3].tex_name, "\\alpha");
  // "var " takes bytes 0 to 3, so the range starts at the name and not at the keyword.
  EXPECT_EQ(y.range.start_byte, 4u);
  EXPECT_EQ(y.range.start.row, 0u);
  EXPECT_EQ(r.index.declarations[2].range.start.row, 1u);
}

TEST(Index, EquationsWithTagsLeadsAndLags) {
  auto r = index_of(
      "var y c;\nvarexo e;\nparameters a;\nmodel;\n[name = 'one', static]\ny = a * y(-1) + c(+1) + e;\n"
      "# m = log(c);\nc = m + f(y);\nend;\n");
  // The "# m" line is not an equation: it declares a model local, and the c inside it has the role
  // model_local.
  ASSERT_EQ(r.index.equations.size(), 2u);
  const Equation &e = r.index.equations[0];
  EXPECT_EQ(e.tag("name"), "one");
  ASSERT_EQ(e.tags.size(), 2u);
  // A tag without a value still takes its place in the list.
  EXPECT_EQ(e.tags[1].name, "static");
  std::string names;
  for (const Use &u : r.index.uses_in(e)) names += u.name + std::to_string(u.lead_lag) + " ";
  // lead_lag is 0 for a name written without a lag, so this string shows "y0" where uses() shows
  // no number.
  EXPECT_EQ(names, "y0 a0 y-1 c1 e0 ");
  EXPECT_EQ(uses(r.index),
            "y:equation a:equation y:equation:-1 c:equation:1 e:equation c:model_local "
            "c:equation m:equation y:equation");
}

TEST(Index, UsesOutsideTheModel) {
  auto r = index_of(
      "var y;\nvarexo e;\nparameters a;\na = 0.5 * b;\ninitval; y = a; end;\nhistval; y(-1) = 1; end;\n"
      "shocks; var e; stderr 0.1; end;\nvarobs y;\nestimated_params; a, beta_pdf, 0.5, 0.1; stderr e, 0.1; "
      "end;\n"
      "stoch_simul(irf_shocks = (e), order = 1) y;\nsteady_state_model; y = a; end;\n"
      "std(e).prior(shape = normal);\n");
  // The same name takes its role from where it stands: e is a shock, then estimated, then an
  // option's value, and estimated again in std(e).prior. Only b, never declared, is unresolved.
  EXPECT_EQ(uses(r.index),
            "a:parameter_value b:expression? y:initial_value a:expression y:initial_value:-1 e:shock "
            "y:observed a:estimated e:estimated e:option y:command y:steady_state a:expression e:estimated");
}

TEST(Index, ChangesOfDeclarationsInFileOrder) {
  auto r = index_of("var y x z;\nchange_type(parameters) x;\nvar_remove z;\n");
  int32_t x = r.index.declaration_of("x"), z = r.index.declaration_of("z");
  // The declaration keeps the kind it was written with; final_kind applies the later change_type.
  EXPECT_EQ(r.index.declarations[x].kind, Kind::endogenous);
  EXPECT_EQ(r.index.final_kind(x), Kind::parameter);
  EXPECT_TRUE(r.index.removed(z));
  EXPECT_FALSE(r.index.removed(x));
}

TEST(Index, ModelRemoveAndReplaceTakeOutTaggedEquations) {
  auto r = index_of(
      "var y c;\nmodel;\n[name = 'a'] y = 1;\n[name = 'b'] c = 1;\nend;\nmodel_remove('a');\n"
      "model_replace(name = 'b');\nc = 2;\nend;\n");
  // Removed equations stay in the list and are only flagged, so positions do not shift. The third
  // entry is "c = 2" from the body of model_replace.
  ASSERT_EQ(r.index.equations.size(), 3u);
  EXPECT_TRUE(r.index.equations[0].removed);
  EXPECT_TRUE(r.index.equations[1].removed);
  EXPECT_FALSE(r.index.equations[2].removed);
}

TEST(Index, DuplicatesAreMarked) {
  auto r = index_of("var y;\nparameters y;\nmodel_local_variable m;\nmodel;\n# m = 1;\ny = m;\nend;\n");
  EXPECT_FALSE(r.index.declarations[0].duplicate);
  // The later declaration is the one marked, even though its kind differs from the first.
  EXPECT_TRUE(r.index.declarations[1].duplicate);
  EXPECT_FALSE(r.index.declarations[3].duplicate);  // the "#" definition of a declared local
}

TEST(Index, PositionsFindDeclarationsAndUses) {
  auto r = index_of("var y;\nmodel;\ny = y(-1);\nend;\n");
  EXPECT_EQ(declaration_at(r.index, 4), 0);
  // The first two lines take 7 bytes each, so the left-hand y is at byte 14 and the lagged one at
  // 18.
  int32_t u = use_at(r.index, 18);
  ASSERT_NE(u, kNone);
  EXPECT_EQ(r.index.uses[u].lead_lag, -1);
  // The name in "var y;" is a declaration and not a use, which leaves the two in the equation.
  EXPECT_EQ(r.index.uses_of(0).size(), 2u);
  EXPECT_EQ(use_at(r.index, 2), kNone);
}

// Lists nest one node per element, sums one node per term: 10^5 names in one declaration, in one
// command, and in one equation.
TEST(Index, LongListsNeedNoRecursion) {
  std::string text = "var";
  for (int i = 0; i < 100000; ++i) text += " v" + std::to_string(i);
  text += ";\nstoch_simul";
  for (int i = 0; i < 100000; ++i) text += " v" + std::to_string(i);
  text += ";\n";
  text += "model;\ny = 0";
  for (int i = 0; i < 100000; ++i) text += " + (v" + std::to_string(i) + ")";
  text += ";\nend;\n";
  auto r = index_of(text);
  EXPECT_EQ(r.index.declarations.size(), 100000u);
  ASSERT_EQ(r.index.equations.size(), 1u);
  // The left-hand y plus 100000 terms.
  EXPECT_EQ(r.index.uses_in(r.index.equations[0]).size(), 100001u);
  // 100000 uses in the command and 100001 in the equation; the declared names add none.
  ASSERT_EQ(r.index.uses.size(), 200001u);
  EXPECT_EQ(r.index.uses[99999].name, "v99999");
  EXPECT_EQ(r.index.uses[99999].declaration, 99999);
  EXPECT_EQ(r.index.uses.back().declaration, 99999);
}

// Everything the index holds but the host values, one line per entry with its byte range.
std::string dump(const Index &ix) {
  // Ranges print half-open: the end byte is the first one past the entry.
  auto range = [](const Range &r) {
    return "[" + std::to_string(r.start_byte) + "," + std::to_string(r.end_byte) + ")";
  };
  std::string out;
  for (const Statement &s : ix.statements) out += "statement " + s.type + range(s.range) + "\n";
  for (const Declaration &d : ix.declarations)
    out +=
        "declaration " + d.name + ":" + std::string(kind_name(d.kind)) + range(d.range) + d.tex_name + "\n";
  for (const Use &u : ix.uses)
    out += "use " + u.name + ":" + std::string(role_name(u.role)) + range(u.range) +
           std::to_string(u.declaration) + "\n";
  for (const Equation &e : ix.equations) out += "equation " + range(e.range) + "\n";
  for (const Value &v : ix.values) out += "value " + std::to_string(v.use) + range(v.value) + "\n";
  return out;
}

Index index_without_host_lines(const std::string &text, TreeHandle &tree) {
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), tree_sitter_vorlane());
  // The caller receives the tree, which does not depend on the parser that is freed on return.
  tree = parse_model(parser.get(), text).tree;
  return build(ts_tree_root_node(tree.get()), text);
}

// The index reads around host lines: the file indexes as the same file with them blanked out.
TEST(Index, HostLinesIndexAsTheirBlankedFile) {
  const std::string fixtures = std::string(VORLANE_SOURCE_DIR) + "/test/host/fixtures/";
  std::string text = testing::read_file(fixtures + "everywhere.mod");
  auto twin = index_of(testing::read_file(fixtures + "everywhere.blanked.mod"));
  TreeHandle tree;
  Index ix = index_without_host_lines(text, tree);
  EXPECT_EQ(dump(ix), dump(twin.index));
  // Two empty indexes would also compare equal, so this makes sure the fixture really declares
  // something.
  EXPECT_GT(ix.declarations.size(), 10u);
  EXPECT_TRUE(twin.index.host_values.empty());
}

// set_param_value('NAME', VALUE) in a host line, or a host block, gives NAME a value; other calls and
// broken ones give none.
TEST(Index, SetParamValueGivesAValue) {
  std::string text =
      "parameters rho beta;\nset_param_value('rho', max(0.9, [1 2]));\nset_param_value ( 'beta' , 0.99 )\n"
      "set_param_value(rho, 1);\nset_param_value('x');\nother_call('y', 1);\n"
      "for i = 1:2\n  my_set_param_value('a', 1); set_param_value('gamma', g(i));\nend\n";
  TreeHandle tree;
  Index ix = index_without_host_lines(text, tree);
  // Left out are the unquoted rho, the call without a value, other_call, and my_set_param_value,
  // whose name merely ends in the right word.
  ASSERT_EQ(ix.host_values.size(), 3u);
  EXPECT_EQ(ix.host_values[0].name, "rho");
  EXPECT_EQ(text.substr(ix.host_values[0].name_range.start_byte, 3), "rho");
  EXPECT_EQ(ix.host_values[0].name_range.start.row, 1u);
  // "set_param_value(" is 16 characters and the quote is at column 16, so the name range starts
  // inside the quotes, at 17.
  EXPECT_EQ(ix.host_values[0].name_range.start.column, 17u);
  const Range &value = ix.host_values[0].value;
  // The commas and brackets inside max(...) do not end the value, and the call's own closing
  // parenthesis is not part of it.
  EXPECT_EQ(text.substr(value.start_byte, value.end_byte - value.start_byte), "max(0.9, [1 2])");
  EXPECT_EQ(ix.host_values[1].name, "beta");
  EXPECT_EQ(text.substr(ix.host_values[1].value.start_byte, 4), "0.99");
  EXPECT_EQ(ix.host_values[2].name, "gamma");  // inside a host block
}

}  // namespace
}  // namespace vorlane::index
