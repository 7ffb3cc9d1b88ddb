require('vorlane').attach(0, 'vorlane')
