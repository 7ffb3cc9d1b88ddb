;;; vorlane-ts-mode.el --- Major modes for model files and their macro language  -*- lexical-binding: t; -*-

;; Requires: Emacs 30.1 with tree-sitter (30.1 reads libraries of ABI 14 only: see docs/editors.md).
;; Keywords: languages

;;; Commentary:

;; `vorlane-ts-mode' edits model files, `vorlane-macro-ts-mode' files with macro directives, whose
;; plain text is the model language again.  Both read the query files beside this file
;; (queries/<language>/*.scm, generated from the grammars' own) and load the libraries
;; libtree-sitter-vorlane.so and libtree-sitter-vorlane_macro.so from this folder (built by
;; editors/build-parsers) or from `treesit-extra-load-path'.
;;
;; Highlighting paints what the highlights query captures, the innermost capture winning, and the
;; text of a node that none of its children covers (the keywords, which have no nodes of their
;; own) as a keyword: the same cells as the page `vorlane-parse --html' writes.
;;
;; Install: (add-to-list 'load-path "/path/to/vorlane/editors/emacs") (require 'vorlane-ts-mode)

;;; Code:

(require 'treesit)
(require 'seq)

(defgroup vorlane-ts nil
  "Model files and their macro language."
  :group 'languages)

(defconst vorlane-ts--folder (file-name-directory (or load-file-name buffer-file-name))
  "The folder of this package: its libraries and queries.")

(add-to-list 'treesit-extra-load-path vorlane-ts--folder)

;;; Faces: one for each capture of the highlights queries, each inheriting a standard face.

(defmacro vorlane-ts--define-faces (&rest pairs)
  "Define a face vorlane-ts-CAPTURE-face inheriting FACE for each (CAPTURE FACE) of PAIRS."
  `(progn
     ,@(mapcar (lambda (pair)
                 `(defface ,(intern (format "vorlane-ts-%s-face" (string-replace "." "-" (car pair))))
                    '((t :inherit ,(cadr pair)))
                    ,(format "Face of the capture @%s." (car pair))
                    :group 'vorlane-ts))
               pairs)))

(vorlane-ts--define-faces
 ("keyword" font-lock-keyword-face)
 ("function.builtin" font-lock-builtin-face)
 ("function" font-lock-function-call-face)
 ("variable" font-lock-variable-use-face)
 ("variable.parameter" font-lock-variable-name-face)
 ("property" font-lock-property-use-face)
 ("module" font-lock-type-face)
 ("number" font-lock-number-face)
 ("boolean" font-lock-constant-face)
 ("constant.builtin" font-lock-constant-face)
 ("type.builtin" font-lock-type-face)
 ("string" font-lock-string-face)
 ("string.special" font-lock-constant-face)
 ("string.special.symbol" font-lock-doc-markup-face)
 ("comment" font-lock-comment-face)
 ("operator" font-lock-operator-face)
 ("punctuation.bracket" font-lock-bracket-face)
 ("punctuation.delimiter" font-lock-delimiter-face)
 ("punctuation.special" font-lock-misc-punctuation-face))

(defun vorlane-ts--face (capture)
  "The face of CAPTURE (a symbol such as `function.builtin'), or nil."
  (let ((face (intern (format "vorlane-ts-%s-face" (string-replace "." "-" (symbol-name capture))))))
    (and (facep face) face)))

;;; Queries

(defun vorlane-ts--query-text (language file)
  "The text of query FILE (\"highlights.scm\", ...) of LANGUAGE."
  (with-temp-buffer
    (insert-file-contents (expand-file-name (format "queries/%s/%s" language file) vorlane-ts--folder))
    (buffer-string)))

(defvar vorlane-ts--queries (make-hash-table :test #'equal)
  "Compiled queries by (LANGUAGE . FILE).")

(defun vorlane-ts--old-predicates (text)
  "TEXT with its predicates written as Emacs 30.1 reads them.
Emacs 30.1 knows `(#match \"REGEXP\" @capture)' and `#equal'; Emacs 30.2 links a tree-sitter that
only accepts the predicates' usual names, `(#match? @capture \"REGEXP\")' and `#eq?'."
  (replace-regexp-in-string
   "(#match\\? \\(@[A-Za-z_.]+\\) \\(\"\\(?:[^\"\\\\]\\|\\\\.\\)*\"\\))" "(#match \\2 \\1)"
   (replace-regexp-in-string "(#eq\\? " "(#equal " text)))

(defun vorlane-ts--query (language file)
  "The compiled query FILE of LANGUAGE."
  (let ((key (cons language file)))
    (or (gethash key vorlane-ts--queries)
        (puthash key (treesit-query-compile language (vorlane-ts--query-text language file) t)
                 vorlane-ts--queries))))

(defun vorlane-ts--capture (node file &optional start end)
  "The captures of query FILE of NODE's language under NODE, between START and END.
Emacs checks the predicates only here: where it refuses their usual names (Emacs 30.1), the
query is compiled again with the names it knows."
  (let ((language (treesit-node-language node)))
    (condition-case nil
        (treesit-query-capture node (vorlane-ts--query language file) start end)
      (treesit-query-error
       (let ((query (treesit-query-compile
                     language (vorlane-ts--old-predicates (vorlane-ts--query-text language file)) t)))
         (puthash (cons language file) query vorlane-ts--queries)
         (treesit-query-capture node query start end))))))

;;; Highlighting

(defun vorlane-ts--paint-captures (parser start end allowed)
  "Paint the highlights of PARSER's tree between START and END, within the ranges ALLOWED.
Wider captures are painted first, so that the innermost one stays on top.  A capture @none
paints nothing and takes the faces of wider captures off its text."
  (let* ((captures (vorlane-ts--capture (treesit-parser-root-node parser) "highlights.scm" start end))
         (index 0)
         (painted nil))
    (dolist (capture captures)
      (let ((face (vorlane-ts--face (car capture)))
            (node (cdr capture)))
        (when (or face (eq (car capture) 'none))
          (push (list (treesit-node-start node) (treesit-node-end node) (setq index (1+ index)) face node)
                painted))))
    ;; Wider first. Of two on the same stretch: a node before the node inside it (an `ERROR' before
    ;; the one token it holds), and of two captures of one node, the one that came first goes last.
    (setq painted (sort painted (lambda (a b)
                                  (let ((wa (- (nth 1 a) (nth 0 a))) (wb (- (nth 1 b) (nth 0 b))))
                                    (cond ((/= wa wb) (> wa wb))
                                          ((treesit-node-eq (nth 4 a) (nth 4 b)) (> (nth 2 a) (nth 2 b)))
                                          (t (vorlane-ts--encloses-p (nth 4 a) (nth 4 b))))))))
    (dolist (p painted)
      (vorlane-ts--put (max start (nth 0 p)) (min end (nth 1 p)) (nth 3 p) allowed t))))

(defun vorlane-ts--encloses-p (outer inner)
  "Whether node OUTER holds node INNER, both on the same stretch of text."
  (let ((node (treesit-node-parent inner)))
    (while (and node (not (treesit-node-eq node outer))
                (= (treesit-node-start node) (treesit-node-start outer))
                (= (treesit-node-end node) (treesit-node-end outer)))
      (setq node (treesit-node-parent node)))
    (and node (treesit-node-eq node outer))))

(defun vorlane-ts--put (from to face allowed override)
  "Give FROM..TO the face FACE, within the ranges ALLOWED (nil: everywhere).
Without OVERRIDE, only characters without a face."
  (dolist (range (or allowed (list (cons from to))))
    (let ((a (max from (car range))) (b (min to (cdr range))))
      (when (< a b)
        (if override
            (put-text-property a b 'face face)
          (font-lock-fillin-text-property a b 'face face))))))

(defun vorlane-ts--paint-keywords (parser start end allowed)
  "Paint as keywords the own text (what none of its children covers) of PARSER's nodes.
Only between START and END, within ALLOWED, and where no capture painted.  The nodes are those
that queries/<language>/keywords.scm names, found by tree-sitter: the types whose own text may be
a keyword (generated by editors/generate), so that no walk through the tree runs in Lisp."
  (dolist (capture (vorlane-ts--capture (treesit-parser-root-node parser) "keywords.scm" start end))
    (let* ((node (cdr capture))
           (at (treesit-node-start node)))
      (dolist (child (treesit-node-children node))
        (vorlane-ts--keyword-gap at (treesit-node-start child) start end allowed)
        (setq at (max at (treesit-node-end child))))
      (unless (= (treesit-node-child-count node) 0)
        (vorlane-ts--keyword-gap at (treesit-node-end node) start end allowed)))))

(defun vorlane-ts--keyword-gap (from to start end allowed)
  "Paint FROM..TO, without its surrounding blanks, as a keyword (see `vorlane-ts--paint-keywords')."
  (save-excursion
    (goto-char from)
    (skip-chars-forward " \t\n\r\f" to)
    (setq from (point))
    (goto-char to)
    (skip-chars-backward " \t\n\r\f" from)
    (setq to (point)))
  (when (< from to)
    (vorlane-ts--put (max from start) (min to end) 'vorlane-ts-keyword-face allowed nil)))

(defun vorlane-ts--fontify-region (start end &optional _loudly)
  "Fontify START..END from the trees of the buffer's parsers."
  (treesit-update-ranges start end)
  (with-silent-modifications
    (font-lock-unfontify-region start end)
    (dolist (parser (vorlane-ts--parsers))
      (let ((allowed (vorlane-ts--allowed parser)))
        (vorlane-ts--paint-captures parser start end allowed)
        (vorlane-ts--paint-keywords parser start end allowed))))
  `(jit-lock-bounds ,start . ,end))

(defvar-local vorlane-ts--host nil
  "The buffer's macro-language parser, or nil in a model file.")

(defun vorlane-ts--parsers ()
  "The buffer's parsers, the host first."
  (let ((model (seq-find (lambda (p) (eq (treesit-parser-language p) 'vorlane)) (treesit-parser-list))))
    (delq nil (list vorlane-ts--host model))))

(defun vorlane-ts--allowed (parser)
  "The ranges PARSER's highlights may paint: the model text in a macro file, else everywhere."
  (when (and vorlane-ts--host (not (eq parser vorlane-ts--host)))
    (or (mapcar (lambda (r) (cons (car r) (cdr r))) (treesit-parser-included-ranges parser))
        (list (cons (point-min) (point-min))))))

;;; Navigation: imenu from the tags query, outline headings at the folds

(defun vorlane-ts--imenu ()
  "An imenu index of the definitions that the tags queries name, by kind."
  (let (index)
    (dolist (parser (vorlane-ts--parsers))
      (let* ((captures (vorlane-ts--capture (treesit-parser-root-node parser) "tags.scm"))
             (definitions (seq-filter (lambda (c) (string-prefix-p "definition." (symbol-name (car c)))) captures))
             (names (seq-filter (lambda (c) (eq (car c) 'name)) captures)))
        (dolist (definition definitions)
          (let* ((node (cdr definition))
                 (kind (capitalize (substring (symbol-name (car definition)) (length "definition."))))
                 (name (seq-find (lambda (c) (and (>= (treesit-node-start (cdr c)) (treesit-node-start node))
                                                  (<= (treesit-node-end (cdr c)) (treesit-node-end node))))
                                 names)))
            (when name
              (push (cons (treesit-node-text (cdr name) t) (treesit-node-start (cdr name)))
                    (alist-get kind index nil nil #'equal)))))))
    (mapcar (lambda (group) (cons (car group) (nreverse (cdr group)))) (nreverse index))))

(defun vorlane-ts--fold-types (language)
  "The node types that the folds query of LANGUAGE names."
  (let (types)
    (with-temp-buffer
      (insert (vorlane-ts--query-text language "folds.scm"))
      (goto-char (point-min))
      (while (re-search-forward "^;.*\\|(\\([a-z_0-9]+\\))" nil t)
        (when (match-string 1) (push (match-string 1) types))))
    types))

(defun vorlane-ts--outline-predicate (types)
  "An outline predicate: a node of one of TYPES that spans more than one line."
  (let ((regexp (concat "\\`" (regexp-opt types) "\\'")))
    (lambda (node)
      (and (string-match-p regexp (treesit-node-type node))
           (< (line-number-at-pos (treesit-node-start node))
              (line-number-at-pos (max (treesit-node-start node) (1- (treesit-node-end node)))))))))

;;; Indentation

(defconst vorlane-ts--block-opener-regexp
  (concat "\\`[ \t]*\\(?:"
          (regexp-opt '("model" "shocks" "initval" "endval" "histval" "steady_state_model" "estimated_params"
                        "estimated_params_init" "estimated_params_bounds" "mshocks" "observation_trends"
                        "deterministic_trends" "optim_weights" "homotopy_setup" "conditional_forecast_paths"
                        "shock_groups" "moment_calibration" "irf_calibration" "ramsey_constraints"
                        "occbin_constraints" "epilogue" "filter_initial_state" "matched_moments"
                        "svar_identification")
                      'symbols)
          ".*;\\|@#[ \t]*\\(?:for\\_>\\|if\\|else\\)\\)")
  "A line that opens a block: its first word and a `;' at its end, or a loop or conditional.")

(defconst vorlane-ts--block-closer-regexp "\\`[ \t]*\\(?:end\\_>\\|@#[ \t]*\\(?:end\\|else\\)\\)"
  "A line that closes a block.")

(defun vorlane-ts--code-of-line ()
  "The current line without its `//' comment and trailing blanks."
  (let ((text (buffer-substring-no-properties (line-beginning-position) (line-end-position))))
    (string-trim-right (replace-regexp-in-string "//.*\\'" "" text))))

(defun vorlane-ts--block-depth (pos)
  "The number of blocks (the nodes that the folds queries name) around POS's line, from the trees."
  (let ((depth 0) (bol (save-excursion (goto-char pos) (line-beginning-position))))
    (dolist (parser (vorlane-ts--parsers))
      (dolist (capture (vorlane-ts--capture (treesit-parser-root-node parser) "folds.scm" bol (1+ bol)))
        (when (and (< (treesit-node-start (cdr capture)) bol)
                   (> (treesit-node-end (cdr capture)) bol))
          (setq depth (1+ depth)))))
    depth))

(defun vorlane-ts--indentation ()
  "The indentation of the current line, or nil to keep it.
One level for each block around the line, none for the line that closes it.  While a block is
typed top-down it has no `end;' yet: the line after its first line is one level in, and below
that a line is as far in as the line above it.  A line that continues the one above (which ends
in neither `;' nor `]') keeps its indentation, as continuation lines are aligned by hand."
  (let* ((closes (string-match-p vorlane-ts--block-closer-regexp (vorlane-ts--code-of-line)))
         (above (save-excursion
                  (when (= (forward-line -1) 0)
                    (while (and (not (bobp)) (looking-at-p "[ \t]*$")) (forward-line -1))
                    (unless (looking-at-p "[ \t]*$") (point)))))
         (previous (if above (save-excursion (goto-char above) (vorlane-ts--code-of-line)) ""))
         (above-indent (if above (save-excursion (goto-char above) (current-indentation)) 0))
         (step 2))
    (cond ((string-match-p vorlane-ts--block-opener-regexp previous) (+ above-indent (if closes 0 step)))
          ((and (not (string-empty-p previous)) (not (string-match-p "[];]\\'" previous))
                (not (string-match-p "\\`[ \t]*@#" previous)) (not (string-match-p "\\*/\\'" previous))
                (not closes))
           nil)
          ((and above (seq-some (lambda (p) (treesit-node-check (treesit-parser-root-node p) 'has-error))
                                (vorlane-ts--parsers)))
           (max 0 (- above-indent (if closes step 0))))
          (t (* step (max 0 (- (vorlane-ts--block-depth (point)) (if closes 1 0))))))))

(defun vorlane-ts--indent-line ()
  "Indent the current line as `vorlane-ts--indentation' says; point keeps its place in the text."
  (let ((column (save-excursion (back-to-indentation) (vorlane-ts--indentation))))
    (when column
      (if (<= (current-column) (current-indentation))
          (indent-line-to column)
        (save-excursion (indent-line-to column))))))

;;; The modes

(defvar vorlane-ts-mode-syntax-table
  (let ((table (make-syntax-table)))
    (modify-syntax-entry ?_ "_" table)
    (modify-syntax-entry ?' "\"" table)
    (modify-syntax-entry ?\" "\"" table)
    table)
  "Syntax table of both modes.")

(defun vorlane-ts--common-setup (language)
  "What both modes set up, LANGUAGE's tree being the one that gives the outline."
  (setq-local comment-start "// ")
  (setq-local comment-end "")
  (setq-local comment-start-skip "\\(?://+\\|/\\*+\\)\\s-*")
  (setq-local indent-tabs-mode nil)
  (setq-local indent-line-function #'vorlane-ts--indent-line)
  (setq-local electric-indent-chars (append "d;" electric-indent-chars))
  (setq-local imenu-create-index-function #'vorlane-ts--imenu)
  (setq-local treesit-outline-predicate (vorlane-ts--outline-predicate (vorlane-ts--fold-types language)))
  (treesit-major-mode-setup)
  (setq-local font-lock-defaults '(nil t))
  (setq-local font-lock-fontify-region-function #'vorlane-ts--fontify-region)
  (font-lock-mode 1))

;;;###autoload
(define-derived-mode vorlane-ts-mode prog-mode "Vorlane"
  "Major mode for model files, with tree-sitter."
  :syntax-table vorlane-ts-mode-syntax-table
  (unless (treesit-ready-p 'vorlane)
    (error "The vorlane library cannot be loaded: run editors/build-parsers"))
  (treesit-parser-create 'vorlane)
  (vorlane-ts--common-setup 'vorlane))

;;;###autoload
(define-derived-mode vorlane-macro-ts-mode prog-mode "Vorlane-Macro"
  "Major mode for model files with macro directives, with tree-sitter.
The text between directives is parsed with the model language."
  :syntax-table vorlane-ts-mode-syntax-table
  (unless (and (treesit-ready-p 'vorlane_macro) (treesit-ready-p 'vorlane))
    (error "The vorlane libraries cannot be loaded: run editors/build-parsers"))
  (setq vorlane-ts--host (treesit-parser-create 'vorlane_macro))
  ;; The directives give the outline; the model language parses the text between them.
  (setq-local treesit-primary-parser vorlane-ts--host)
  (setq-local treesit-language-at-point-function (lambda (_pos) 'vorlane_macro))
  (treesit-parser-create 'vorlane)
  (setq-local treesit-range-settings
              (treesit-range-rules :embed 'vorlane :host 'vorlane_macro '((text) @capture)))
  (treesit-update-ranges)
  (vorlane-ts--common-setup 'vorlane_macro))

(defun vorlane-ts--macro-file-p ()
  "Whether the buffer has macro directives or interpolations."
  (save-excursion
    (goto-char (point-min))
    (re-search-forward "^[ \t]*@#\\|@{" nil t)))

;; Modula-2 writes its keywords in capitals and assigns with ":=": a file with these is not a model
;; file, even where its constant declarations ("Max = 10;") look like a model's assignments.
(defconst vorlane-ts--statement-regexp
  (concat "^[ \t]*" (regexp-opt '("var" "varexo" "varexo_det" "parameters" "model" "model_local_variable"
                                  "predetermined_variables" "trend_var" "log_trend_var" "change_type"
                                  "heterogeneity_dimension" "initval" "endval" "histval" "shocks"
                                  "steady_state_model" "estimated_params" "varobs" "stoch_simul" "steady"
                                  "check" "var_model" "set_time" "data" "estimation" "simul"
                                  "perfect_foresight_setup")
                                t)
          "\\_>[ \t]*\\([;(a-z_$]\\|$\\)")
  "A line that starts a model statement; a declaration keyword may stand alone on its line.")

(defconst vorlane-ts--assignment-regexp "^[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^=].*;[ \t]*$"
  "A line that assigns a value, as an included file of parameter values has only.")

(defconst vorlane-ts--other-language-regexp
  ":=\\|^[ \t]*\\(MODULE\\|BEGIN\\|DEFINITION\\|IMPLEMENTATION\\)\\_>"
  "A sign of Modula-2, which shares the .mod extension.")

(defun vorlane-ts--model-file-p ()
  "Whether the buffer is a model file: a line starts a model statement, or it assigns values only."
  (save-excursion
    (let ((case-fold-search nil))
      (goto-char (point-min))
      (and (not (re-search-forward vorlane-ts--other-language-regexp nil t))
           (progn (goto-char (point-min))
                  (or (re-search-forward vorlane-ts--statement-regexp nil t)
                      (re-search-forward vorlane-ts--assignment-regexp nil t)))))))

;;;###autoload
(defun vorlane-ts-auto-mode ()
  "The macro mode for a .mod file with directives, the model mode for a model file.
Any other .mod file gets the mode Emacs gives it otherwise (Modula-2's)."
  (cond ((vorlane-ts--macro-file-p) (vorlane-macro-ts-mode))
        ((vorlane-ts--model-file-p) (vorlane-ts-mode))
        ((fboundp 'm2-mode) (m2-mode))
        (t (fundamental-mode))))

;;;###autoload
(add-to-list 'auto-mode-alist '("\\.mod\\'" . vorlane-ts-auto-mode))

(defcustom vorlane-ts-lsp-program "vorlane-lsp"
  "The language server's program: a name on the PATH or a file name."
  :type 'string
  :group 'vorlane-ts)

(defun vorlane-ts--eglot-contact (&optional _interactive)
  "How `eglot' starts the language server: `vorlane-ts-lsp-program', read when it starts."
  (list vorlane-ts-lsp-program))

;; The language server, for `eglot' (M-x eglot in a buffer of either mode, or `eglot-ensure' from
;; the modes' hooks).
(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs '((vorlane-ts-mode vorlane-macro-ts-mode) . vorlane-ts--eglot-contact)))

(provide 'vorlane-ts-mode)
;;; vorlane-ts-mode.el ends here
