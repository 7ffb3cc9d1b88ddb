-- Loaded once at startup: the directive that the highlights of both languages use.
require('vorlane').register_directive()
