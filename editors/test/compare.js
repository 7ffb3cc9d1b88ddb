#!/usr/bin/env node
// Compares an editor's screen, cell by cell, with the page `vorlane-parse --html` writes for the
// same file. The editor runs with a test colour scheme that gives every capture its own colour
// (testColours) and keywords alone the bold attribute, so the colour of a cell names the capture
// that painted it and a bold cell outside a keyword is an attribute passed on from an outer capture.
//   compare.js colours HOST                    print the test scheme (class colour bold) for HOST
//   compare.js cells HOST FILE PAGE SCREEN [TEXT outside|inside]
//                 compare; TEXT: the macro tree's `text` ranges, with "outside" the cells outside them
//                 (the macro language's), with "inside" the cells inside (the model language's)
//   compare.js window HOST FILE PAGE SCREEN LINE
//                 compare the lines on the screen of a file too long for it, from line LINE (1-based,
//                 not blank; at least 30 lines) to the last row that shows the file
// Prints one line per differing cell (at most 20) and a summary; exits 1 on any difference beyond
// the host's known limits.
"use strict";
const fs = require("fs");
const path = require("path");
const { hosts, helixScopes } = require("../hosts.js");
const { readQuery } = require("../generate");

const root = path.resolve(__dirname, "..", "..");

// Every capture name of the highlights of both languages that paints, sorted (@none paints nothing).
function captureClasses() {
  const names = new Set(["keyword"]);
  for (const folder of ["main", "macro"]) {
    const text = fs.readFileSync(path.join(root, folder, "queries", "highlights.scm"), "utf8");
    for (const item of readQuery(text)) {
      if (!item.form) continue;
      for (const m of item.text.matchAll(/@([A-Za-z_.-]+)/g)) if (!m[1].startsWith("_") && m[1] !== "none") names.add(m[1]);
    }
  }
  return [...names].sort();
}

// A colour of its own for each class, far enough apart to be read back exactly.
function testColours() {
  const out = {};
  captureClasses().forEach((name, i) => {
    const hex = (v) => v.toString(16).padStart(2, "0");
    out[name] = `#${hex(40 + i * 9)}${hex(230 - i * 7)}${hex(90 + i * 5)}`;
  });
  return out;
}

// --- Reading the two sides ----------------------------------------------------------------------

function unescapeHtml(s) {
  return s.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"').replace(/&amp;/g, "&");
}

// The page as lines of {ch, cls}: cls is the capture name of the innermost span ("" for none).
function readPage(file) {
  const html = fs.readFileSync(file, "utf8");
  const body = html
    .slice(html.indexOf('<pre class="vorlane">') + 21, html.lastIndexOf("</pre>"))
    // An error's underline wraps the painted text; the paint alone is compared.
    .replace(/<span class="syntax-error" title="[^"]*">((?:<span class="[^"]*">[^<]*<\/span>|[^<]+)*)<\/span>/g, "$1");
  const lines = [[]];
  const re = /<span class="([^"]*)">([^<]*)<\/span>|([^<]+)/g;
  for (const m of body.matchAll(re)) {
    const classes = m[1] ? m[1].split(" ") : [];
    const cls = classes.length ? classes[classes.length - 1].slice(3).replace(/-/g, ".") : "";
    for (const ch of unescapeHtml(m[2] !== undefined ? m[2] : m[3])) {
      if (ch === "\n") lines.push([]);
      else lines[lines.length - 1].push({ ch, cls });
    }
  }
  return lines;
}

// A tmux capture with escapes (capture-pane -e) as lines of {ch, fg, bold}.
function readScreen(file) {
  const text = fs.readFileSync(file, "utf8");
  const lines = [];
  let fg = null, bold = false;
  for (const raw of text.split("\n")) {
    const cells = [];
    for (let i = 0; i < raw.length; ) {
      if (raw[i] === "\x1b") {
        const m = /^\x1b\[([0-9;:]*)m/.exec(raw.slice(i));
        if (!m) { i++; continue; }
        const codes = m[1] === "" ? [0] : m[1].split(/[;:]/).map(Number);
        for (let k = 0; k < codes.length; k++) {
          const c = codes[k];
          if (c === 0) { fg = null; bold = false; }
          else if (c === 1) bold = true;
          else if (c === 22) bold = false;
          else if (c === 39) fg = null;
          else if (c === 38 && codes[k + 1] === 2) {
            const hex = (v) => v.toString(16).padStart(2, "0");
            fg = `#${hex(codes[k + 2])}${hex(codes[k + 3])}${hex(codes[k + 4])}`;
            k += 4;
          } else if (c === 38 && codes[k + 1] === 5) { fg = `idx${codes[k + 2]}`; k += 2; }
          else if (c === 48 && codes[k + 1] === 2) k += 4;
          else if (c === 48 && codes[k + 1] === 5) k += 2;
        }
        i += m[0].length;
        continue;
      }
      const ch = String.fromCodePoint(raw.codePointAt(i));
      cells.push({ ch, fg, bold });
      i += ch.length;
    }
    lines.push(cells);
  }
  return lines;
}

// "line col line col" rows of the macro tree's text nodes (0-based, end exclusive).
function readTextRanges(file) {
  if (!file) return null;
  return fs.readFileSync(file, "utf8").trim().split("\n").filter(Boolean).map((l) => l.split(" ").map(Number));
}

function inRanges(ranges, line, col) {
  for (const [sl, sc, el, ec] of ranges) {
    const afterStart = line > sl || (line === sl && col >= sc);
    const beforeEnd = line < el || (line === el && col < ec);
    if (afterStart && beforeEnd) return true;
  }
  return false;
}

// --- Comparing ------------------------------------------------------------------------------------

// The colour the test schemes give text without a capture.
const plainColour = "#d0d0d0";

// Cells whose class no limit may cover.
const protectedClass = (cls) => /^(variable|function$|number|string|operator|comment)/.test(cls);

// How many rows from the first show the file's lines from the first (as far as the screen is wide):
// the editor's own rows (a command line) end a window onto a long file.
function rowsShowing(rows, lines) {
  const text = (cells) => cells.map((c) => c.ch).join("").trimEnd();
  let n = 0;
  const width = Math.max(...rows.map((r) => r.length));
  while (n < rows.length && n < lines.length && text(rows[n]) === lines[n].slice(0, width).trimEnd()) n++;
  return n;
}

function compare(host, sourceFile, pageFile, screenFile, textFile, side, fromLine = null) {
  const colours = testColours();
  const config = hosts[host];
  const byColour = {};
  for (const [cls, colour] of Object.entries(colours)) byColour[colour] = cls;
  byColour[plainColour] = ""; // the text colour of the test schemes
  const page = readPage(pageFile);
  const screen = readScreen(screenFile);
  const textRanges = readTextRanges(textFile);
  // The screen shows the file from its first line (or from line fromLine, a window onto a longer
  // file, compared as far as the screen reaches), after `top` lines of the editor's own.
  const start = fromLine || 1;
  const source = fs.readFileSync(sourceFile, "utf8").split("\n");
  const firstLine = source[start - 1];
  const top = screen.findIndex((cells) => cells.map((c) => c.ch).join("").trimEnd() === firstLine.trimEnd());
  if (top < 0) {
    console.log(`${path.basename(pageFile)}: line ${start} of the file is not on the screen`);
    return 1;
  }
  const shown = fromLine ? start - 1 + rowsShowing(screen.slice(top), source.slice(start - 1)) : page.length;
  if (fromLine && shown - start < 30) {
    console.log(`${path.basename(pageFile)}: only ${shown - start + 1} lines from line ${start} are on the screen`);
    return 1;
  }
  const width = Math.max(...screen.map((r) => r.length));
  const limits = (config.limits || []).map((l) => ({ ...l, count: 0 }));
  const differences = [];
  let compared = 0;
  for (let line = start - 1; line < shown; line++) {
    const row = screen[top + line - (start - 1)] || [];
    page[line].forEach((cell, col) => {
      if (/\s/.test(cell.ch) || (fromLine && col >= width)) return;
      if (textRanges && inRanges(textRanges, line, col) !== (side === "inside")) return;
      compared++;
      const shown = row[col] || { ch: "", fg: null, bold: false };
      const got = !shown.fg ? "" : shown.fg in byColour ? byColour[shown.fg] : `colour ${shown.fg}`;
      const wantBold = config.boldKeywords ? cell.cls === "keyword" : shown.bold;
      if (shown.ch === cell.ch && got === cell.cls && shown.bold === wantBold) return;
      const found = { line: line + 1, col: col + 1, ch: cell.ch, want: cell.cls, got, bold: shown.bold, shown: shown.ch };
      const limit = limits.find((l) => l.applies(found));
      if (limit) {
        if (protectedClass(found.want)) throw new Error(`limit "${limit.id}" would cover a ${found.want} cell`);
        limit.count++;
        return;
      }
      differences.push(found);
    });
  }
  const name = path.relative(root, sourceFile) + (side ? ` (${side} the model text)` : "") +
    (fromLine ? ` from line ${fromLine}` : "");
  for (const d of differences.slice(0, 20)) {
    console.log(`${name}:${d.line}:${d.col}: '${d.ch}' expected ${d.want || "no capture"}, ${host} shows ` +
      `${d.shown === d.ch ? "" : `'${d.shown}' `}${d.got || "no capture"}${d.bold ? " (bold)" : ""}`);
  }
  const limited = limits.filter((l) => l.count).map((l) => `${l.count} cells within the limit "${l.id}"`);
  console.log(`${name} in ${host}: ${compared} cells compared, ${differences.length} differ` +
    (limited.length ? `; ${limited.join(", ")}` : ""));
  return differences.length ? 1 : 0;
}

function main() {
  const [command, host, ...args] = process.argv.slice(2);
  if (command === "colours") {
    const colours = testColours();
    for (const [cls, colour] of Object.entries(colours)) {
      const scope = host === "helix" ? helixScopes[cls] || cls : cls;
      console.log(`${scope} ${colour} ${hosts[host].boldKeywords && cls === "keyword" ? 1 : 0}`);
    }
    return 0;
  }
  if (command === "cells") return compare(host, ...args);
  if (command === "window") return compare(host, ...args.slice(0, 3), undefined, undefined, Number(args[3]));
  console.error("usage: compare.js colours HOST | cells HOST FILE PAGE SCREEN [TEXT outside|inside] | " +
    "window HOST FILE PAGE SCREEN LINE");
  return 2;
}

if (require.main === module) process.exit(main());
module.exports = { readPage, readTextRanges, inRanges };
