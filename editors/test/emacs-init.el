;;; The test's Emacs start-up file (emacs -Q -l): the package loaded as a user loads it, a bare
;;; screen, and, when VORLANE_TEST_COLOURS names a file of "class colour bold" lines, the test
;;; colour scheme.  -*- lexical-binding: t; -*-
(add-to-list 'load-path (getenv "VORLANE_EMACS_PACKAGE"))
(require 'vorlane-ts-mode)
(menu-bar-mode -1)
(setq-default truncate-lines t)
(setq inhibit-startup-screen t)
(let ((colours (getenv "VORLANE_TEST_COLOURS")))
  (when (and colours (not (string-empty-p colours)))
    (set-face-attribute 'default nil :foreground "#d0d0d0" :background "#000000")
    (with-temp-buffer
      (insert-file-contents colours)
      (dolist (line (split-string (buffer-string) "\n" t))
        (pcase-let ((`(,class ,colour ,bold) (split-string line " ")))
          (let ((face (intern (format "vorlane-ts-%s-face" (string-replace "." "-" class)))))
            (when (facep face)
              (set-face-attribute face nil :inherit 'unspecified :foreground colour
                                  :weight (if (equal bold "1") 'bold 'normal) :slant 'normal
                                  :underline nil))))))))
