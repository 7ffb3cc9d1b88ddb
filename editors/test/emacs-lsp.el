;;; Run by editors/test/run after the setup of docs/lsp.md (loaded with -l): a model file opens in
;;; the package's mode, painted, and eglot starts the server the setup names.  -*- lexical-binding: t; -*-
(let ((server (nth 0 command-line-args-left))
      (file (nth 1 command-line-args-left))
      (ok t))
  (setq command-line-args-left nil)
  (with-current-buffer (find-file-noselect file)
    ;; eglot-ensure connects from the command loop, which batch mode does not run.
    (run-hooks 'post-command-hook)
    (with-timeout (20 nil)
      (while (not (eglot-current-server)) (accept-process-output nil 0.1)))
    (let* ((server-object (eglot-current-server))
           (command (and server-object (process-command (jsonrpc--process server-object)))))
      (message "%s: %s, server %S" (file-name-nondirectory file) major-mode command)
      (unless (and (eq major-mode 'vorlane-ts-mode) (equal (car command) server))
        (setq ok nil))
      (when server-object (eglot-shutdown server-object))))
  (kill-emacs (if ok 0 1)))
