{
  "targets": [
    {
      "target_name": "tree_sitter_vorlane_binding",
      "dependencies": [
        "<!(node -p \"require('node-addon-api').targets\"):node_addon_api_except",
      ],
      # The generated parsers include tree_sitter/parser.h, kept once for both grammars.
      "include_dirs": [
        "include",
      ],
      "sources": [
        "bindings/node/binding.cc",
        "main/src/parser.c",
        "main/src/scanner.c",
        "macro/src/parser.c",
      ],
      "conditions": [
        ["OS!='win'", {
          "cflags_c": [
            "-std=c11",
          ],
        }, { # OS == "win"
          "cflags_c": [
            "/std:c11",
            "/utf-8",
          ],
        }],
      ],
    }
  ]
}
