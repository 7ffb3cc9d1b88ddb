/**
 * @file Grammar of the model-description language for dynamic economic models.
 *
 * The rules are spread over the modules beside this file by subject; this
 * file only puts them in their definition order, which fixes every symbol
 * number of the generated parser.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const file = require('./file');
const declarations = require('./declarations');
const expressions = require('./expressions');
const valueBlocks = require('./value_blocks');
const model = require('./model');
const shocks = require('./shocks');
const commands = require('./commands');
const decompositions = require('./decompositions');
const estimation = require('./estimation');
const analysis = require('./analysis');
const values = require('./options/values');
const catalogue = require('./options');

const beforeCatalogue = {
  ...file.head,
  ...declarations.dsample,
  ...file.symbolLists,
  ...declarations.rest,
  ...expressions.main,
  ...valueBlocks.head,
  ...expressions.integerOrDate,
  ...valueBlocks.middle,
  ...values.pacTargetKind,
  ...valueBlocks.resid,
  ...model,
  ...shocks,
  ...commands.steadyToPfwee,
  ...analysis.pfControlledPaths,
  ...commands.methodOfMomentsToStochSimul,
  ...values.numbers,
  ...estimation.params,
  ...values.priorDistribution,
  ...estimation.priorPdf,
  ...values.dateExpr,
  ...estimation.statements,
  ...commands.kalmanSets,
  ...estimation.estimation,
  ...values.nameValue,
  ...estimation.trends,
  ...commands.osrToIdentification,
  ...analysis.modelComparison,
  ...values.files,
  ...analysis.plannerObjective,
  ...commands.ramsey,
  ...analysis.ramseyConstraints,
  ...commands.evaluateToWriteLatex,
  ...decompositions.main,
  ...analysis.homotopy,
  ...decompositions.forecast,
  ...analysis.conditionalForecastPaths,
  ...decompositions.calibSmoother,
  ...analysis.generateIrfs,
  ...commands.extendedPath,
  ...analysis.calibration,
  ...commands.smoother2histvalToHeterogeneityCompute,
  ...values.stringOrIntList,
  ...commands.heterogeneitySolveToSimulate,
  ...analysis.tail,
};

const rules = {
  ...beforeCatalogue,
  ...catalogue(beforeCatalogue),
  ...values.tail,
  ...file.symbol,
  ...values.symbolVec,
  // Named tokens come last, so that every keyword is met before the word token.
  ...file.tokens,
};

module.exports = grammar({
  name: 'vorlane',
  word: ($) => $.identifier,
  externals: ($) => [$.native_statement],
  extras: ($) => [/\s/, $.line_comment, $.block_comment],
  rules,
});
