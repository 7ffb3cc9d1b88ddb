; Highlights of the model language.
;
; Keywords are hidden tokens: "var", "model", "end", "stoch_simul", "order", "log" never appear
; as nodes, and a query can capture nodes only. So each keyword is highlighted through the
; smallest node that spans it, and everything visible inside that node gets a capture of its
; own. Hosts paint nested captures innermost first, so what keeps the outer capture is the
; keyword text itself (and the blanks next to it).
;
; - Statements are captured whole: declarations and blocks as @keyword, commands as
;   @function.builtin. The keywords of block elements ("var", "stderr", "periods", "corr") and
;   the closing "end" keep the block's @keyword.
; - Options are @property: the 105 bare-word options are leaves; an option rule shows its
;   "=" and value in their own colours, so only the option word keeps @property. A value that
;   is itself a keyword ("solve_algo = ..." choices, "nograph" versus "graph") is part of the
;   option's text and stays @property too.
; - Built-in functions ("log", "exp", "max", "diff", "steady_state", "learnt_in", ...): their
;   call is an expression node whose "(" is followed directly by an argument and whose text
;   starts with a letter (a named call has a name node before "(", a grouping starts with "(").
; - Lines of the host language (`native_statement`) get no capture: the injections hand them to
;   that language's parser where the editor has one.
; - Nodes made of keywords only: `boolean` @boolean, graph formats and target kinds
;   @constant.builtin, prior shapes @type.builtin, the type named by "change_type" @keyword.
;
; Names. A `symbol` is captured through its parent, never on its own, so that the names
; declared by "var", "varexo", "varexo_det", "parameters", "trend_var", "log_trend_var" and
; "model_local_variable" can take their colour from the declaration's list node: every list
; element sits below the outermost list, at a depth no query can follow. Declared parameters
; are @variable.parameter, other declared names @variable; names in use are @variable, callees
; of calls outside the model block @function (inside it the call form is also the time index,
; so it stays @variable), leading parts of dotted names @module, equation tag keys and
; attribute keys @property, bare file names @string.special.
;
; No two patterns capture the same node, so the result does not depend on whether a host lets
; the earlier or the later pattern win.
;
; Whole statements captured as @keyword are meant for their keyword text only. Hosts that combine
; the attributes of nested captures (Neovim's bold keywords) would pass them to every cell inside,
; so editors/generate turns these patterns into ones that paint the keyword text alone for such
; hosts (see docs/editors.md).

; Statements
; ----------

[
  (var) (varexo) (varexo_det) (parameters) (trend_var) (log_trend_var) (model_local_variable)
  (predetermined_variables) (var_remove) (change_type) (heterogeneity_dimension) (varobs)
  (var_model) (trend_component_model) (pac_model) (var_expectation_model)
] @keyword

[
  (conditional_forecast_paths) (deterministic_trends) (endval) (epilogue) (estimated_params)
  (estimated_params_bounds) (estimated_params_init) (estimated_params_remove)
  (filter_initial_state) (filter_tunes) (generate_irfs) (heteroskedastic_shocks) (histval)
  (homotopy_setup) (init2shocks) (initval) (irf_calibration) (matched_irfs) (matched_irfs_weights)
  (matched_moments) (model) (model_replace) (moment_calibration) (mshocks) (observation_trends)
  (occbin_constraints) (optim_weights) (osr_params_bounds) (pac_target_info)
  (perfect_foresight_controlled_paths) (ramsey_constraints) (shock_groups) (shock_paths) (shocks)
  (steady_state_model) (svar_identification)
] @keyword

[
  (bvar_density) (bvar_forecast) (bvar_irf) (calib_smoother) (check) (compilation_setup)
  (conditional_forecast) (data) (database) (discretionary_policy) (dsample) (estimation)
  (evaluate_planner_objective) (extended_path) (external_function) (forecast)
  (heterogeneity_compute_steady_state) (heterogeneity_load_steady_state) (heterogeneity_simulate)
  (heterogeneity_solve) (histval_file) (identification) (initial_condition_decomposition)
  (initval_file) (load_params_and_steady_state) (markov_switching) (method_of_moments)
  (model_comparison) (model_diagnostics) (model_info) (model_options) (model_remove)
  (ms_compute_mdd) (ms_compute_probabilities) (ms_estimation) (ms_forecast) (ms_irf)
  (ms_simulation) (ms_variance_decomposition) (occbin_graph) (occbin_setup) (occbin_solver)
  (occbin_write_regimes) (options) (options_eq) (osr) (osr_params) (perfect_foresight_setup)
  (perfect_foresight_solver) (perfect_foresight_with_expectation_errors_setup)
  (perfect_foresight_with_expectation_errors_solver) (planner_objective)
  (plot_conditional_forecast) (plot_shock_decomposition) (posterior_function) (prior) (prior_eq)
  (prior_function) (ramsey_model) (ramsey_policy) (realtime_shock_decomposition) (resid) (rplot)
  (save_params_and_steady_state) (sbvar) (sensitivity) (set_time) (shock_decomposition) (simul)
  (smoother2histval) (squeeze_shock_decomposition) (steady) (stoch_simul) (subsamples)
  (subsamples_eq) (svar) (svar_global_identification_check) (vorlasave) (vorlatype)
  (write_latex_dynamic_model) (write_latex_original_model) (write_latex_static_model)
  (write_latex_steady_state_model)
] @function.builtin

; Declared names
; --------------

(var (symbol_list_with_tex_and_partition) @variable)
(varexo (symbol_list_with_tex_and_partition) @variable)
(varexo_det (symbol_list_with_tex_and_partition) @variable)
(parameters (symbol_list_with_tex_and_partition) @variable.parameter)
[
  (trend_var (symbol_list_with_tex) @variable)
  (log_trend_var (symbol_list_with_tex) @variable)
  (model_local_variable (symbol_list_with_tex) @variable)
]

(model_local_variable_definition (symbol) @variable)

; Names in use
; ------------

[
  (conditional_forecast_paths_shock_elem (symbol) @variable)
  (det_shock_elem (symbol) @variable)
  (endval_elem (symbol) @variable)
  (estimated_bounds_elem (symbol) @variable)
  (estimated_elem1 (symbol) @variable)
  (estimated_init_elem (symbol) @variable)
  (expression (symbol) @variable)
  (filter_initial_state_element (symbol) @variable)
  (filter_tunes_elem (symbol) @variable)
  (generate_irfs_exog_element_list (symbol) @variable)
  (heteroskedastic_shock_elem (symbol) @variable)
  (histval_elem (symbol) @variable)
  (homotopy_item (symbol) @variable)
  (init2shocks (symbol) @variable)
  (init2shocks_element (symbol) @variable)
  (init_param (symbol) @variable)
  (initval_elem (symbol) @variable)
  (irf_calibration_item (symbol) @variable)
  (matched_irfs_elem_var_varexo (symbol) @variable)
  (matched_irfs_weights_elem_var_varexo (symbol) @variable)
  (model (symbol) @variable)
  (model_expression (symbol) @variable)
  (moment_calibration_item (symbol) @variable)
  (o_colormap (symbol) @variable)
  (o_filter_algorithm (symbol) @variable)
  (o_heterogeneity_steady_state_variable (symbol) @variable)
  (o_icd_colormap (symbol) @variable)
  (o_mode_compute (symbol) @variable)
  (o_pac_aux_model_name (symbol) @variable)
  (o_pac_auxname (symbol) @variable)
  (o_pac_discount (symbol) @variable)
  (o_pac_name (symbol) @variable)
  (o_proposal_distribution (symbol) @variable)
  (o_psd_init2shocks (symbol) @variable)
  (o_series (symbol) @variable)
  (o_subsample_name (symbol) @variable)
  (o_trend_component_model_name (symbol) @variable)
  (o_use_shock_groups (symbol) @variable)
  (o_var_name (symbol) @variable)
  (o_xls_sheet (symbol) @variable)
  (optim_weights_list (symbol) @variable)
  (options (symbol) @variable)
  (options_eq_opt (symbol) @variable)
  (osr_bounds_elem (symbol) @variable)
  (pac_target_info (symbol) @variable)
  (pac_target_info_component_elem (symbol) @variable)
  (pac_target_info_statement (symbol) @variable)
  (parameters (symbol) @variable)
  (perfect_foresight_controlled_paths_elem (symbol) @variable)
  (prior (symbol) @variable)
  (prior_eq_opt (symbol) @variable)
  (range (symbol) @variable)
  (restriction_elem_expression (symbol) @variable)
  (shock_group_element (symbol) @variable)
  (shock_groups (symbol) @variable)
  (shock_name_list (symbol) @variable)
  (shock_paths_elem (symbol) @variable)
  (shocks (symbol) @variable)
  (steady_state_equation (symbol) @variable)
  (stoch_shock_elem (symbol) @variable)
  (subsamples_eq_opt (symbol) @variable)
  (symbol_list (symbol) @variable)
  (trend_element (symbol) @variable)
  (var (symbol) @variable)
  (var_expectation_model_option (symbol) @variable)
  (varexo (symbol) @variable)
  (varobs_list (symbol) @variable)
  (symbol_vec (identifier) @variable)
  (epilogue_equation (identifier) @variable)
  (generate_irfs_element (identifier) @variable)
]

; A dotted name is a chain of `namespace_qualified_symbol` nodes; the last part is the direct
; symbol of the outermost one, the others are modules.
(namespace_qualified_symbol (namespace_qualified_symbol (symbol) @module))

(expression . (namespace_qualified_symbol (symbol) @variable) .)

(expression
  (namespace_qualified_symbol (symbol) @function)
  "(")

(model_expression (namespace_qualified_symbol (symbol) @variable))

(o_restriction_fname (identifier) @function)

[
  (tag_pair (symbol) @property)
  (partition_elem (symbol) @property)
]

[
  (filename (symbol) @string.special)
  (namespace_qualified_filename (namespace_qualified_symbol (symbol) @string.special))
]

; Options
; -------

[
  ; BEGIN option nodes, written by scripts/option-highlights.js from main/options/ (do not edit)
  (o_aim_solver) (o_allow_nonfinite_values) (o_analytic_jacobian) (o_analytic_standard_errors)
  (o_analytical_girf) (o_bayesian_irf) (o_block_dynamic) (o_block_static) (o_bounded_shock_support)
  (o_bvar_prior_flat) (o_check_jacobian_singularity) (o_coefficients) (o_conditional_likelihood)
  (o_consider_all_endogenous) (o_consider_all_endogenous_and_auxiliary) (o_consider_only_observed)
  (o_constant) (o_contemp_reduced_form) (o_contemporaneous_correlation) (o_cross_restrictions)
  (o_diagonal_only) (o_diffuse_filter) (o_emas_girf) (o_endogenous_prior) (o_endogenous_terminal_period)
  (o_endval_steady) (o_endval_steady_nocheck) (o_fast_kalman_filter) (o_filtered_probabilities)
  (o_homotopy_linearization_fallback) (o_incidence) (o_irf_in_percent) (o_k_order_solver)
  (o_linear_approximation) (o_lmmcp) (o_load_mh_file) (o_load_results_after_load_mh) (o_logdata)
  (o_loglinear) (o_mh_initialize_from_previous_mcmc) (o_mh_posterior_mode_estimation) (o_mh_recover)
  (o_mode_check) (o_moments_varendo) (o_no_bayesian_prior) (o_no_create_init) (o_no_error_bands)
  (o_no_homotopy) (o_no_identification_minimal) (o_no_identification_moments)
  (o_no_identification_reducedform) (o_no_identification_spectrum) (o_no_identification_strength)
  (o_no_init_estimation_check_first_obs) (o_no_posterior_kernel_density) (o_nocheck) (o_nocorr)
  (o_nodecomposition) (o_nodiagnostic) (o_nofunctions) (o_nomodelsummary) (o_nomoments) (o_non_zero)
  (o_noprint) (o_occbin_likelihood_curb_retrench) (o_occbin_likelihood_inversion_filter)
  (o_occbin_likelihood_periodic_solution) (o_occbin_likelihood_piecewise_kalman_filter)
  (o_occbin_simul_curb_retrench) (o_occbin_simul_debug) (o_occbin_simul_periodic_solution)
  (o_occbin_simul_reset_check_ahead_periods) (o_occbin_smoother_curb_retrench) (o_occbin_smoother_debug)
  (o_occbin_smoother_inversion_filter) (o_occbin_smoother_periodic_solution)
  (o_occbin_smoother_piecewise_kalman_filter) (o_parameter_uncertainty) (o_partial_information)
  (o_penalized_estimator) (o_pfwee_constant_simulation_length) (o_print) (o_pruning) (o_psd_interactive)
  (o_psd_screen_shocks) (o_raftery_lewis_diagnostics) (o_real_time_smoothed) (o_regimes) (o_relative_irf)
  (o_rescale_prediction_error_covariance) (o_robust_lin_solve) (o_save_draws) (o_selected_variables_only)
  (o_skewed_kalman_rank_deficiency_transform) (o_spectral_density) (o_stderr_multiples) (o_tex)
  (o_time_iteration_solver_stop_on_error) (o_updated_covariance) (o_use_first_order_solution)
  (o_use_mean_center) (o_use_penalized_objective_for_hessian) (o_var_structural) (o_variances) (o_verbose)
  (o_aband) (o_adaptive_mh_draws) (o_add_tiny_number_to_cholesky) (o_additional_optimizer_steps) (o_advanced)
  (o_alpha) (o_analytic_derivation) (o_analytic_derivation_mode) (o_apband) (o_ar) (o_bandpass_filter)
  (o_bartlett_kernel_lag) (o_beta) (o_block_diagonal_lu_maxlu) (o_block_diagonal_lu_nlu)
  (o_block_diagonal_lu_nperiods) (o_block_diagonal_lu_relu) (o_bounds) (o_brooks_gelman_plotrows)
  (o_bvar_conf_sig) (o_bvar_prior_decay) (o_bvar_prior_lambda) (o_bvar_prior_mu) (o_bvar_prior_omega)
  (o_bvar_prior_tau) (o_bvar_prior_train) (o_bvar_replic) (o_calibration_max_iter)
  (o_calibration_target_equations) (o_calibration_tolf) (o_calibration_verbosity) (o_chain)
  (o_checks_via_subsets) (o_cms) (o_cnum) (o_coefficients_prior_hyperparameters) (o_colormap)
  (o_conditional_forecast_conf_sig) (o_conditional_variance_decomposition) (o_controlled_varexo)
  (o_convergence_ending_value) (o_convergence_increment_value) (o_convergence_starting_value)
  (o_cova_compute) (o_cpf_weights) (o_data) (o_data_first_obs) (o_data_last_obs) (o_data_nobs)
  (o_data_obs_nbr) (o_datafile) (o_diffuse_kalman_tol) (o_dirname) (o_discretionary_tol)
  (o_distribution_approximation) (o_domain) (o_dp_maxit) (o_dr) (o_dr_cycle_reduction_maxiter)
  (o_dr_cycle_reduction_tol) (o_dr_display_tol) (o_dr_logarithmic_reduction_maxiter)
  (o_dr_logarithmic_reduction_tol) (o_drop) (o_dsge_var) (o_dsge_varlag) (o_dummy_obs) (o_duration)
  (o_emas_drop) (o_emas_max_iter) (o_emas_tolf) (o_eq_cms) (o_eq_ms) (o_equations) (o_error_band_percentiles)
  (o_est_first_obs) (o_estimate_initial_states_endogenous_prior) (o_estimation_use_pct)
  (o_evaluate_planner_objective_drop) (o_evaluate_planner_objective_periods) (o_ext_func_name)
  (o_ext_func_nargs) (o_fast_realtime) (o_file) (o_file_tag) (o_filename) (o_filter_algorithm)
  (o_filter_covariance) (o_filter_decomposition) (o_filter_step_ahead) (o_filtered_theoretical_moments_grid)
  (o_filtered_vars) (o_final_subperiod) (o_final_year) (o_first_deriv_provided) (o_first_obs)
  (o_first_simulation_period) (o_flat_prior) (o_foreband) (o_forecast) (o_forecast_type)
  (o_forecasts_conf_sig) (o_forward_check_every) (o_forward_max_iter) (o_forward_tol) (o_forward_verbosity)
  (o_free_parameters) (o_freq) (o_frequentist_smoother) (o_fsolve_options) (o_function)
  (o_function_convergence_criterion) (o_geweke_interval) (o_gmres_restart) (o_graph_format) (o_grid_nbr)
  (o_gsa_alpha2_redform) (o_gsa_alpha2_rmse) (o_gsa_alpha2_stab) (o_gsa_alpha_rmse) (o_gsa_identification)
  (o_gsa_ilptau) (o_gsa_istart_rmse) (o_gsa_ksstat_redform) (o_gsa_lik_only) (o_gsa_load_redform)
  (o_gsa_load_rmse) (o_gsa_load_stab) (o_gsa_logtrans_redform) (o_gsa_morris) (o_gsa_morris_nliv)
  (o_gsa_morris_ntra) (o_gsa_namendo) (o_gsa_namexo) (o_gsa_namlagendo) (o_gsa_neighborhood_width)
  (o_gsa_nsam) (o_gsa_pfilt_rmse) (o_gsa_ppost) (o_gsa_pprior) (o_gsa_prior_range) (o_gsa_pvalue_corr)
  (o_gsa_pvalue_ks) (o_gsa_redform) (o_gsa_rmse) (o_gsa_sample_file) (o_gsa_stab) (o_gsa_threshold_redform)
  (o_gsa_var_rmse) (o_gsig2_lmdm) (o_heterogeneity_steady_state_filename) (o_heterogeneity_steady_state_tolf)
  (o_heterogeneity_steady_state_variable) (o_heteroskedastic_filter) (o_homotopy_exclude_varexo)
  (o_homotopy_force_continue) (o_homotopy_initial_step_size) (o_homotopy_marginal_linearization_fallback)
  (o_homotopy_max_completion_share) (o_homotopy_min_step_size) (o_homotopy_mode)
  (o_homotopy_step_size_increase_success_count) (o_homotopy_steps) (o_horizon) (o_hp_filter) (o_huge_number)
  (o_icd_colormap) (o_icd_detail_plot) (o_icd_diff) (o_icd_fig_name) (o_icd_flip) (o_icd_graph_format)
  (o_icd_max_nrows) (o_icd_nodisplay) (o_icd_plot_end_date) (o_icd_plot_init_date) (o_icd_steadystate)
  (o_icd_type) (o_icd_with_epilogue) (o_icd_write_xls) (o_indxap) (o_indxestima) (o_indxfore) (o_indxgdls)
  (o_indxgforhat) (o_indxgimfhat) (o_indximf) (o_indxovr) (o_indxparr) (o_indxscalesstates) (o_init)
  (o_init_state) (o_initial_subperiod) (o_initial_year) (o_instruments) (o_interval) (o_invars) (o_irf)
  (o_irf_matching_file) (o_irf_plot_threshold) (o_irf_shocks) (o_iter_maxit) (o_iter_tol) (o_jscale)
  (o_kalman_algo) (o_kalman_tol) (o_last_obs) (o_last_simulation_period) (o_lik_init) (o_load_ident_files)
  (o_lyapunov) (o_lyapunov_complex_threshold) (o_lyapunov_doubling_tol) (o_lyapunov_fixed_point_tol)
  (o_marginal_density) (o_markowitz) (o_max_block_iterations) (o_max_dim_cova_group)
  (o_max_dim_subsets_groups) (o_max_iterations_increment_value) (o_max_iterations_starting_value)
  (o_max_number_of_stages) (o_max_repeated_optimization_runs) (o_mcmc_jumping_covariance) (o_mean)
  (o_mean_vec) (o_median) (o_mh_conf_sig) (o_mh_drop) (o_mh_init_scale) (o_mh_init_scale_factor)
  (o_mh_initialize_from_previous_mcmc_directory) (o_mh_initialize_from_previous_mcmc_prior)
  (o_mh_initialize_from_previous_mcmc_record) (o_mh_jscale) (o_mh_nblocks) (o_mh_replic) (o_mh_tune_guess)
  (o_mh_tune_jscale) (o_minimal_solving_periods) (o_mode) (o_mode_check_neighbourhood_size)
  (o_mode_check_number_of_points) (o_mode_check_symmetric_plots) (o_mode_compute) (o_mode_file)
  (o_mom_burnin) (o_mom_method) (o_mom_se_tolx) (o_mom_seed) (o_ms_drop) (o_ms_mh_replic) (o_ncms) (o_ncsk)
  (o_ninv) (o_nlags) (o_nobs) (o_noconstant) (o_nodisplay) (o_nograph) (o_nonlinear_filter_initialization)
  (o_normalize_jacobians) (o_nstates) (o_nstd) (o_number_of_lags) (o_number_of_large_perturbations)
  (o_number_of_particles) (o_number_of_posterior_draws_after_perturbation) (o_number_of_regimes)
  (o_number_of_small_perturbations) (o_occbin_filter_init_periods_using_particles)
  (o_occbin_filter_particle_diagnostics_graph_periods) (o_occbin_filter_particle_diagnostics_nograph)
  (o_occbin_filter_particle_diagnostics_status) (o_occbin_filter_particle_draw_states_from_empirical_density)
  (o_occbin_filter_particle_initial_state_ergodic_simul) (o_occbin_filter_particle_number_of_particles)
  (o_occbin_filter_particle_number_of_shocks_per_particle) (o_occbin_filter_particle_state_draws)
  (o_occbin_filter_particle_state_importance_sampling_logpost_crit_threshold)
  (o_occbin_filter_particle_state_importance_sampling_pkf_init)
  (o_occbin_filter_particle_state_importance_sampling_slice_burnin)
  (o_occbin_filter_particle_state_importance_sampling_slice_override_iteration)
  (o_occbin_filter_particle_status) (o_occbin_filter_particle_use_pkf_updated_state_threshold)
  (o_occbin_filter_use_relaxation) (o_occbin_graph_noconstant)
  (o_occbin_likelihood_brute_force_extra_regime_guess) (o_occbin_likelihood_brute_force_regime_guess)
  (o_occbin_likelihood_check_ahead_periods) (o_occbin_likelihood_first_period_binding_regime_allowed)
  (o_occbin_likelihood_first_period_occbin_update) (o_occbin_likelihood_max_check_ahead_periods)
  (o_occbin_likelihood_max_kalman_iterations) (o_occbin_likelihood_maxit) (o_occbin_likelihood_periods)
  (o_occbin_posterior_importance_sampling_filter) (o_occbin_posterior_importance_sampling_orig_dname)
  (o_occbin_posterior_importance_sampling_orig_filter) (o_occbin_posterior_importance_sampling_orig_fname)
  (o_occbin_posterior_importance_sampling_status) (o_occbin_posterior_importance_sampling_sub_draws)
  (o_occbin_simul_check_ahead_periods) (o_occbin_simul_max_check_ahead_periods) (o_occbin_simul_maxit)
  (o_occbin_simul_periodic_solution_strict) (o_occbin_simul_periodic_solution_threshold)
  (o_occbin_simul_periods) (o_occbin_simul_reset_regime_in_new_period)
  (o_occbin_smoother_check_ahead_periods) (o_occbin_smoother_first_period_occbin_update)
  (o_occbin_smoother_max_check_ahead_periods) (o_occbin_smoother_max_number_of_iterations)
  (o_occbin_smoother_maxit) (o_occbin_smoother_periods) (o_occbin_smoother_plot)
  (o_occbin_write_regimes_filename) (o_occbin_write_regimes_periods) (o_occbin_write_regimes_simul)
  (o_occbin_write_regimes_smoother) (o_one_sided_hp_filter) (o_opt_algo) (o_optim) (o_order) (o_osr_maxit)
  (o_osr_tolf) (o_outfile) (o_output_file_tag) (o_outvars) (o_pac_aux_model_name) (o_pac_auxname)
  (o_pac_discount) (o_pac_growth) (o_pac_kind) (o_pac_name) (o_parameter_convergence_criterion)
  (o_parameter_set) (o_parameters) (o_particle_filter_options) (o_period) (o_periods)
  (o_pf_first_simulation_period) (o_pf_last_simulation_period) (o_pf_steady_markowitz) (o_pf_steady_maxit)
  (o_pf_steady_solve_algo) (o_pf_steady_tolf) (o_pf_steady_tolx) (o_pf_tolf) (o_pf_tolx) (o_planner_discount)
  (o_planner_discount_latex_name) (o_plot_priors) (o_posterior_max_subsample_draws) (o_posterior_nograph)
  (o_posterior_sampler_options) (o_posterior_sampling_method) (o_preconditioner) (o_prefilter) (o_presample)
  (o_prior_mc) (o_prior_trunc) (o_proposal_approximation) (o_proposal_distribution) (o_proposal_draws)
  (o_proposal_lower_bound) (o_proposal_type) (o_proposal_upper_bound) (o_psd_detail_plot) (o_psd_diff)
  (o_psd_fig_name) (o_psd_flip) (o_psd_graph_format) (o_psd_init2shocks) (o_psd_max_nrows) (o_psd_nodisplay)
  (o_psd_nograph) (o_psd_plot_end_date) (o_psd_plot_init_date) (o_psd_realtime) (o_psd_steadystate)
  (o_psd_type) (o_psd_vintage) (o_psd_write_xls) (o_q_diag) (o_qz_criterium) (o_qz_zero_threshold)
  (o_raftery_lewis_qrs) (o_random_function_convergence_criterion) (o_random_parameter_convergence_criterion)
  (o_real_pseudo_forecast) (o_regime) (o_replic) (o_resampling) (o_resampling_method)
  (o_resampling_threshold) (o_restriction_fname) (o_restrictions) (o_sampling_draws) (o_save_realtime)
  (o_schur_vec_tol) (o_second_deriv_provided) (o_sep_hybrid) (o_sep_integration) (o_sep_order)
  (o_sep_quadrature_nodes) (o_sep_tree) (o_series) (o_shape) (o_shift) (o_shock_decomposition_forecast)
  (o_shock_decomposition_nograph) (o_shock_decomposition_presample) (o_shock_decomposition_with_epilogue)
  (o_shock_draws) (o_shocks_per_parameter) (o_silent_optimizer) (o_simul_maxit) (o_simul_replic)
  (o_simulation_file_tag) (o_simulation_method) (o_simulation_multiple) (o_skewed_kalman_mvnlogcdf)
  (o_skewed_kalman_prune_tol) (o_smoothed_shock_variance) (o_smoothed_state_uncertainty) (o_smoother)
  (o_smoother_redux) (o_solve_algo) (o_solver_periods) (o_specification) (o_stack_solve_algo) (o_stdev)
  (o_steady_maxit) (o_steady_tolf) (o_steady_tolx) (o_sub_draws) (o_subsample_name) (o_taper_steps)
  (o_thinning_factor) (o_time_iteration_early_stopping) (o_time_iteration_learning_rate)
  (o_time_iteration_max_iter) (o_time_iteration_solver_factor) (o_time_iteration_solver_max_iter)
  (o_time_iteration_solver_tolf) (o_time_iteration_solver_tolx) (o_time_iteration_tol)
  (o_time_iteration_verbosity) (o_tlindx) (o_tlnumber) (o_tol_deriv) (o_tol_rank) (o_tol_sv)
  (o_trend_component_model_eq_tags) (o_trend_component_model_name) (o_trend_component_model_targets)
  (o_truncate) (o_truncation_horizon) (o_use_shock_groups)
  (o_use_univariate_filters_if_singularity_is_detected)
  (o_use_univariate_smoother_if_singularity_is_detected) (o_useautocorr) (o_var_eq_tags) (o_var_name)
  (o_variance) (o_variance_mat) (o_vlist) (o_vlistlog) (o_vlistper) (o_weighting_matrix)
  (o_weighting_matrix_scaling_factor) (o_xls_range) (o_xls_sheet)
  ; END option nodes
  (model_option) (var_expectation_model_option) (compilation_setup_option) (mshocks_option)
  (shock_paths_option)
] @property

; Built-in functions and constants
; --------------------------------

((expression
  "(" . [(expression) (integer_or_date)]) @function.builtin
  (#match? @function.builtin "^[A-Za-z]"))

((model_expression
  "(" . [(model_expression) (symbol) (signed_integer)]) @function.builtin
  (#match? @function.builtin "^[A-Za-z]"))

; Two patterns rather than one alternation: Emacs reads "(", "|" and ")" in a regexp literally.
((expression) @constant.builtin
  (#match? @constant.builtin "^[Ii][Nn][Ff]$"))

((expression) @constant.builtin
  (#match? @constant.builtin "^[Nn][Aa][Nn]$"))

[
  (signed_inf)
  (integer_range_w_inf)
  (allowed_graph_formats)
  (pac_target_kind)
] @constant.builtin

(boolean) @boolean

[
  (prior_distribution)
  (prior_pdf)
] @type.builtin

(change_type_arg) @keyword

; Literals
; --------

[
  (int_number)
  (float_number)
] @number

(date) @string.special

(quoted_string) @string

(tex_name) @string.special.symbol

[
  (line_comment)
  (block_comment)
] @comment

; Operators and punctuation
; -------------------------

[
  "+" "-" "*" "/" "^"
  "<" ">" "<=" ">=" "==" "!="
  "=" "+=" "*="
  "_|_" "|e" "|x" "|p"
] @operator

"#" @punctuation.special

[
  "(" ")" "[" "]"
] @punctuation.bracket

[
  "," ";" "." ":"
] @punctuation.delimiter

; Syntax errors
; -------------

; Text that error recovery left inside an ERROR with no capture of its own is not the keyword of the
; statement around it (a model block whose equation lacks its ";"): @none paints nothing and keeps
; the wider capture off it.
(ERROR) @none
