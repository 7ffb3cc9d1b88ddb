type BaseNode = {
  type: string;
  named: boolean;
};

type ChildNode = {
  multiple: boolean;
  required: boolean;
  types: BaseNode[];
};

type NodeInfo =
  | (BaseNode & {
      subtypes: BaseNode[];
    })
  | (BaseNode & {
      fields: { [name: string]: ChildNode };
      children: ChildNode[];
    });

/**
 * One grammar of this package, in the shape tree-sitter's `Parser#setLanguage` takes.
 *
 * @see {@linkcode https://tree-sitter.github.io/node-tree-sitter/interfaces/Parser.Language.html Parser.Language}
 */
type Grammar = {
  /** The grammar's name: `"vorlane"` or `"vorlane_macro"`. */
  name: string;

  /**
   * The inner language object.
   * @private
   */
  language: unknown;

  /** The content of the grammar's `src/node-types.json`. */
  nodeTypeInfo: NodeInfo[];

  /** The grammar's syntax highlighting query, when it has one. */
  HIGHLIGHTS_QUERY?: string;

  /** The grammar's language injection query, when it has one. */
  INJECTIONS_QUERY?: string;

  /** The grammar's local variable query, when it has one. */
  LOCALS_QUERY?: string;

  /** The grammar's symbol tagging query, when it has one. */
  TAGS_QUERY?: string;
};

/**
 * The package holds two grammars, one property each.
 *
 * @example
 * const Parser = require("tree-sitter");
 * const { vorlane, vorlane_macro } = require("tree-sitter-vorlane");
 *
 * const parser = new Parser();
 * parser.setLanguage(vorlane);        // model files
 * parser.setLanguage(vorlane_macro);  // the macro layer of the same files
 */
declare const binding: {
  /** The model-description language (grammar folder `main/`). */
  vorlane: Grammar;

  /** The macro language (grammar folder `macro/`). */
  vorlane_macro: Grammar;
};

export = binding;
