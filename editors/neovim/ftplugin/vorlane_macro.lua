require('vorlane').attach(0, 'vorlane_macro')
