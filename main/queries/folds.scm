; Folds of the model language: the blocks, the commands whose option lists run over several
; lines, the declarations, the regimes of an occbin_constraints block and block comments.

; Blocks, from the keyword to the closing "end;".
[
  (conditional_forecast_paths) (deterministic_trends) (endval) (epilogue) (estimated_params)
  (estimated_params_bounds) (estimated_params_init) (estimated_params_remove)
  (filter_initial_state) (filter_tunes) (generate_irfs) (heteroskedastic_shocks) (histval)
  (homotopy_setup) (init2shocks) (initval) (irf_calibration) (matched_irfs) (matched_irfs_weights)
  (matched_moments) (model) (model_replace) (moment_calibration) (mshocks) (observation_trends)
  (occbin_constraints) (optim_weights) (osr_params_bounds) (pac_target_info)
  (perfect_foresight_controlled_paths) (ramsey_constraints) (shock_groups) (shock_paths) (shocks)
  (steady_state_model) (svar_identification)
] @fold

; Commands with an option list, from the keyword to the closing ";".
[
  (bvar_density) (bvar_forecast) (calib_smoother) (check) (compilation_setup)
  (conditional_forecast) (data) (discretionary_policy) (estimation) (evaluate_planner_objective)
  (extended_path) (external_function) (forecast) (heterogeneity_compute_steady_state)
  (heterogeneity_load_steady_state) (heterogeneity_simulate) (heterogeneity_solve) (histval_file)
  (identification) (initial_condition_decomposition) (initval_file) (markov_switching)
  (method_of_moments) (model_info) (model_options) (ms_compute_mdd) (ms_compute_probabilities)
  (ms_estimation) (ms_forecast) (ms_irf) (ms_simulation) (ms_variance_decomposition) (occbin_graph)
  (occbin_setup) (occbin_solver) (occbin_write_regimes) (options) (osr) (pac_model)
  (perfect_foresight_setup) (perfect_foresight_solver)
  (perfect_foresight_with_expectation_errors_setup)
  (perfect_foresight_with_expectation_errors_solver) (plot_shock_decomposition)
  (posterior_function) (prior) (prior_function) (ramsey_model) (ramsey_policy)
  (realtime_shock_decomposition) (sbvar) (sensitivity) (shock_decomposition) (simul)
  (smoother2histval) (steady) (stoch_simul) (svar) (trend_component_model) (var_expectation_model)
  (var_model)

] @fold

; Declarations that list many names.
[
  (var) (varexo) (varexo_det) (parameters) (trend_var) (log_trend_var) (model_local_variable)
] @fold

(occbin_constraints_regime) @fold

(block_comment) @fold
