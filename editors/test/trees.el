;;; Prints the tree of each file as an S-expression, parsed with the library in the folder given
;;; (emacs --batch -l trees.el FOLDER LANGUAGE FILE...): the trees of two editors compared by
;;; editors/test/run.  -*- lexical-binding: t; -*-
(let* ((args command-line-args-left)
       (treesit-extra-load-path (list (nth 0 args)))
       (language (intern (nth 1 args))))
  (setq command-line-args-left nil)
  (unless (treesit-language-available-p language)
    (message "cannot load %s: %S" language (treesit-language-available-p language t))
    (kill-emacs 1))
  (dolist (file (nthcdr 2 args))
    (with-temp-buffer
      (insert-file-contents file)
      (princ (format "%s\n%s\n" file (treesit-node-string (treesit-parser-root-node (treesit-parser-create language))))))))
