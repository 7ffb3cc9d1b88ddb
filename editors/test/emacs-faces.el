;;; Prints the faces of each file, in runs "LINE:COL-COL FACE", as the package paints them with the
;;; libraries in the folder given (emacs --batch -l emacs-init.el -l emacs-faces.el FOLDER FILE...):
;;; the faces in two versions of Emacs compared by editors/test/run.  -*- lexical-binding: t; -*-
(let ((folder (car command-line-args-left))
      (files (cdr command-line-args-left)))
  (setq command-line-args-left nil)
  (setq treesit-extra-load-path (list folder))
  (dolist (file files)
    (with-current-buffer (find-file-noselect file)
      (font-lock-ensure)
      (princ (format "%s %s\n" file major-mode))
      (let ((pos (point-min)))
        (while (< pos (point-max))
          (let ((next (next-single-property-change pos 'face nil (point-max)))
                (face (get-text-property pos 'face)))
            (when face
              (princ (format "%d:%d-%d %s\n" (line-number-at-pos pos)
                             (save-excursion (goto-char pos) (current-column))
                             (save-excursion (goto-char next) (current-column)) face)))
            (setq pos next))))
      (kill-buffer))))
