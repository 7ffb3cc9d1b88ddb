// Which of the two languages a .mod file wants: the macro language when a line begins with a
// directive (`@#`, after blanks), the model language otherwise. Read when a file opens and at each
// change, so that adding the first directive or removing the last one switches the language.
"use strict";

const DIRECTIVE_LINE = /^[ \t]*@#/m;

// The language to switch a document to, or null when it keeps its own (other languages are left alone).
function wantedLanguage(languageId, text) {
  if (languageId !== "vorlane" && languageId !== "vorlane_macro") return null;
  const wanted = DIRECTIVE_LINE.test(text) ? "vorlane_macro" : "vorlane";
  return wanted === languageId ? null : wanted;
}

module.exports = { wantedLanguage };
