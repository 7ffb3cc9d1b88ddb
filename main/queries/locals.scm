; Scopes and definitions of the model language.
;
; The file is one scope: "var", "varexo", "varexo_det", "parameters", "trend_var",
; "log_trend_var" and "model_local_variable" declare names for everything below them. A model
; block (and a model_replace block, which holds the same kind of equations) is a scope of its
; own for the local variables that its "#" lines define, and sees the file's names.

[
  (source_file)
  (model)
  (model_replace)
] @local.scope

; Declared names: each element of a declaration list has its symbol directly under one of
; the nested list nodes.
(symbol_list_with_tex_and_partition (symbol) @local.definition)
(symbol_list_with_tex (symbol) @local.definition)

(model_local_variable_definition (symbol) @local.definition)

; Uses: the names that the highlights paint as names in use (equation tag keys, attribute keys
; such as "long_name" and "units", and file names are not uses of a variable).
[
  (conditional_forecast_paths_shock_elem (symbol) @local.reference)
  (det_shock_elem (symbol) @local.reference)
  (endval_elem (symbol) @local.reference)
  (estimated_bounds_elem (symbol) @local.reference)
  (estimated_elem1 (symbol) @local.reference)
  (estimated_init_elem (symbol) @local.reference)
  (expression (symbol) @local.reference)
  (filter_initial_state_element (symbol) @local.reference)
  (filter_tunes_elem (symbol) @local.reference)
  (generate_irfs_exog_element_list (symbol) @local.reference)
  (heteroskedastic_shock_elem (symbol) @local.reference)
  (histval_elem (symbol) @local.reference)
  (homotopy_item (symbol) @local.reference)
  (init2shocks (symbol) @local.reference)
  (init2shocks_element (symbol) @local.reference)
  (init_param (symbol) @local.reference)
  (initval_elem (symbol) @local.reference)
  (irf_calibration_item (symbol) @local.reference)
  (matched_irfs_elem_var_varexo (symbol) @local.reference)
  (matched_irfs_weights_elem_var_varexo (symbol) @local.reference)
  (model (symbol) @local.reference)
  (model_expression (symbol) @local.reference)
  (moment_calibration_item (symbol) @local.reference)
  (o_colormap (symbol) @local.reference)
  (o_filter_algorithm (symbol) @local.reference)
  (o_heterogeneity_steady_state_variable (symbol) @local.reference)
  (o_icd_colormap (symbol) @local.reference)
  (o_mode_compute (symbol) @local.reference)
  (o_pac_aux_model_name (symbol) @local.reference)
  (o_pac_auxname (symbol) @local.reference)
  (o_pac_discount (symbol) @local.reference)
  (o_pac_name (symbol) @local.reference)
  (o_proposal_distribution (symbol) @local.reference)
  (o_psd_init2shocks (symbol) @local.reference)
  (o_series (symbol) @local.reference)
  (o_subsample_name (symbol) @local.reference)
  (o_trend_component_model_name (symbol) @local.reference)
  (o_use_shock_groups (symbol) @local.reference)
  (o_var_name (symbol) @local.reference)
  (o_xls_sheet (symbol) @local.reference)
  (optim_weights_list (symbol) @local.reference)
  (options (symbol) @local.reference)
  (options_eq_opt (symbol) @local.reference)
  (osr_bounds_elem (symbol) @local.reference)
  (pac_target_info (symbol) @local.reference)
  (pac_target_info_component_elem (symbol) @local.reference)
  (pac_target_info_statement (symbol) @local.reference)
  (parameters (symbol) @local.reference)
  (perfect_foresight_controlled_paths_elem (symbol) @local.reference)
  (prior (symbol) @local.reference)
  (prior_eq_opt (symbol) @local.reference)
  (range (symbol) @local.reference)
  (restriction_elem_expression (symbol) @local.reference)
  (shock_group_element (symbol) @local.reference)
  (shock_groups (symbol) @local.reference)
  (shock_name_list (symbol) @local.reference)
  (shock_paths_elem (symbol) @local.reference)
  (shocks (symbol) @local.reference)
  (steady_state_equation (symbol) @local.reference)
  (stoch_shock_elem (symbol) @local.reference)
  (subsamples_eq_opt (symbol) @local.reference)
  (symbol_list (symbol) @local.reference)
  (trend_element (symbol) @local.reference)
  (var (symbol) @local.reference)
  (var_expectation_model_option (symbol) @local.reference)
  (varexo (symbol) @local.reference)
  (varobs_list (symbol) @local.reference)
  (symbol_vec (identifier) @local.reference)
  (epilogue_equation (identifier) @local.reference)
  (generate_irfs_element (identifier) @local.reference)
]

; The last part of a (dotted) name in an expression.
(expression (namespace_qualified_symbol (symbol) @local.reference))

(model_expression (namespace_qualified_symbol (symbol) @local.reference))
