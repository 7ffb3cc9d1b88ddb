/**
 * Commands that solve, simulate or analyse the model, each with its list of
 * options, and the option sets that several commands share.
 *
 * Every command has one of three shapes (from command_shapes.js):
 *   formA  K [ "(" L ")" ] ";"
 *   formB  K [ "(" L ")" ] [ symbol_list ] ";"
 *   formC  K "(" L ")" ";"
 * An option list is never empty and requires its commas. Most lists are
 * left-recursive (the innermost node holds the first option); the ones built
 * with `rightList` nest the other way, so their outermost node holds the
 * first option.
 *
 * An element rule accepts at most one option rule per option keyword, so a
 * shared keyword ("maxit", "order", ...) always yields one option node,
 * chosen by the command whose list is being parsed.
 *
 * The sections stand at separate places of the definition order (ORDER in
 * grammar.js); within this file the rules stand in their definition order.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw, leftList, rightList } = require('../common/dsl');
const { formA, formB, formC, texCommand } = require('./command_shapes');

// --- Steady state and perfect foresight -------------------------------------

const rules = {
  steady: ($) => formA('steady', $.steady_options_list),
  steady_options_list: ($) => leftList($.steady_options_list, $.steady_options),
  steady_options: ($) => choice(
    $.o_fsolve_options,
    $.o_homotopy_force_continue,
    $.o_homotopy_mode,
    $.o_homotopy_steps,
    $.o_markowitz,
    $.o_nocheck,
    $.o_non_zero,
    $.o_noprint,
    $.o_solve_algo,
    $.o_steady_maxit,
    $.o_steady_tolf,
    $.o_steady_tolx,
  ),

  check: ($) => formA('check', $.check_options_list),
  check_options_list: ($) => leftList($.check_options_list, $.check_options),
  check_options: ($) => choice($.o_qz_zero_threshold, $.steady_options),

  model_info: ($) => formA('model_info', $.model_info_options_list),
  model_info_options_list: ($) => leftList($.model_info_options_list, $.model_info_options),
  model_info_options: ($) => choice($.o_block_dynamic, $.o_block_static, $.o_incidence),

  perfect_foresight_setup: ($) => formA('perfect_foresight_setup', $.perfect_foresight_setup_options_list),
  perfect_foresight_setup_options_list: ($) =>
    leftList($.perfect_foresight_setup_options_list, $.perfect_foresight_setup_options),
  perfect_foresight_setup_options: ($) => choice(
    $.o_datafile,
    $.o_endval_steady,
    $.o_endval_steady_nocheck,
    $.o_periods,
    $.o_pf_first_simulation_period,
    $.o_pf_last_simulation_period,
  ),

  perfect_foresight_solver: ($) => formA('perfect_foresight_solver', $.perfect_foresight_solver_options_list),
  perfect_foresight_solver_options_list: ($) =>
    leftList($.perfect_foresight_solver_options_list, $.perfect_foresight_solver_options),
  perfect_foresight_solver_options: ($) => choice(
    $.o_allow_nonfinite_values,
    $.o_block_diagonal_lu_maxlu,
    $.o_block_diagonal_lu_nlu,
    $.o_block_diagonal_lu_nperiods,
    $.o_block_diagonal_lu_relu,
    $.o_check_jacobian_singularity,
    $.o_endogenous_terminal_period,
    $.o_gmres_restart,
    $.o_homotopy_exclude_varexo,
    $.o_homotopy_initial_step_size,
    $.o_homotopy_linearization_fallback,
    $.o_homotopy_marginal_linearization_fallback,
    $.o_homotopy_max_completion_share,
    $.o_homotopy_min_step_size,
    $.o_homotopy_step_size_increase_success_count,
    $.o_iter_maxit,
    $.o_iter_tol,
    $.o_linear_approximation,
    $.o_lmmcp,
    $.o_markowitz,
    $.o_minimal_solving_periods,
    $.o_no_homotopy,
    $.o_noprint,
    $.o_pf_steady_markowitz,
    $.o_pf_steady_maxit,
    $.o_pf_steady_solve_algo,
    $.o_pf_steady_tolf,
    $.o_pf_steady_tolx,
    $.o_pf_tolf,
    $.o_pf_tolx,
    $.o_preconditioner,
    $.o_print,
    $.o_robust_lin_solve,
    $.o_simul_maxit,
    $.o_solve_algo,
    $.o_stack_solve_algo,
  ),

  perfect_foresight_with_expectation_errors_setup: ($) => formA(
    'perfect_foresight_with_expectation_errors_setup',
    $.perfect_foresight_with_expectation_errors_setup_options_list,
  ),
  perfect_foresight_with_expectation_errors_setup_options_list: ($) => leftList(
    $.perfect_foresight_with_expectation_errors_setup_options_list,
    $.perfect_foresight_with_expectation_errors_setup_options,
  ),
  perfect_foresight_with_expectation_errors_setup_options: ($) => choice(
    $.o_datafile,
    $.o_endval_steady_nocheck,
    $.o_periods,
    $.o_pf_first_simulation_period,
    $.o_pf_last_simulation_period,
  ),

  perfect_foresight_with_expectation_errors_solver: ($) => formA(
    'perfect_foresight_with_expectation_errors_solver',
    $.perfect_foresight_with_expectation_errors_solver_options_list,
  ),
  perfect_foresight_with_expectation_errors_solver_options_list: ($) => leftList(
    $.perfect_foresight_with_expectation_errors_solver_options_list,
    $.perfect_foresight_with_expectation_errors_solver_options,
  ),
  perfect_foresight_with_expectation_errors_solver_options: ($) => choice(
    $.o_pfwee_constant_simulation_length,
    $.perfect_foresight_solver_options,
  ),

  // --- Method of moments, prior/posterior functions, simul, stoch_simul ------

  method_of_moments: ($) => formA('method_of_moments', $.method_of_moments_options_list),
  method_of_moments_options_list: ($) =>
    rightList($.method_of_moments_options_list, $.method_of_moments_option),
  method_of_moments_option: ($) => choice(
    $.o_add_tiny_number_to_cholesky,
    $.o_additional_optimizer_steps,
    $.o_aim_solver,
    $.o_analytic_jacobian,
    $.o_analytic_standard_errors,
    $.o_bandpass_filter,
    $.o_bartlett_kernel_lag,
    $.o_bounded_shock_support,
    $.o_brooks_gelman_plotrows,
    $.o_cova_compute,
    $.o_datafile,
    $.o_dirname,
    $.o_dr,
    $.o_dr_cycle_reduction_maxiter,
    $.o_dr_cycle_reduction_tol,
    $.o_dr_logarithmic_reduction_maxiter,
    $.o_dr_logarithmic_reduction_tol,
    $.o_drop,
    $.o_first_obs,
    $.o_geweke_interval,
    $.o_graph_format,
    $.o_hp_filter,
    $.o_huge_number,
    $.o_irf_matching_file,
    $.o_k_order_solver,
    $.o_load_mh_file,
    $.o_load_results_after_load_mh,
    $.o_logdata,
    $.o_lyapunov,
    $.o_lyapunov_complex_threshold,
    $.o_lyapunov_doubling_tol,
    $.o_lyapunov_fixed_point_tol,
    $.o_mcmc_jumping_covariance,
    $.o_mh_conf_sig,
    $.o_mh_drop,
    $.o_mh_init_scale_factor,
    $.o_mh_initialize_from_previous_mcmc,
    $.o_mh_initialize_from_previous_mcmc_directory,
    $.o_mh_initialize_from_previous_mcmc_prior,
    $.o_mh_initialize_from_previous_mcmc_record,
    $.o_mh_jscale,
    $.o_mh_nblocks,
    $.o_mh_posterior_mode_estimation,
    $.o_mh_recover,
    $.o_mh_replic,
    $.o_mh_tune_guess,
    $.o_mh_tune_jscale,
    $.o_mode_check,
    $.o_mode_check_neighbourhood_size,
    $.o_mode_check_number_of_points,
    $.o_mode_check_symmetric_plots,
    $.o_mode_compute,
    $.o_mode_file,
    $.o_mom_burnin,
    $.o_mom_method,
    $.o_mom_se_tolx,
    $.o_mom_seed,
    $.o_no_posterior_kernel_density,
    $.o_nobs,
    $.o_nodiagnostic,
    $.o_nodisplay,
    $.o_nograph,
    $.o_noprint,
    $.o_one_sided_hp_filter,
    $.o_optim,
    $.o_order,
    $.o_penalized_estimator,
    $.o_plot_priors,
    $.o_posterior_max_subsample_draws,
    $.o_posterior_sampler_options,
    $.o_posterior_sampling_method,
    $.o_prefilter,
    $.o_prior_trunc,
    $.o_pruning,
    $.o_qz_criterium,
    $.o_qz_zero_threshold,
    $.o_raftery_lewis_diagnostics,
    $.o_raftery_lewis_qrs,
    $.o_relative_irf,
    $.o_replic,
    $.o_schur_vec_tol,
    $.o_silent_optimizer,
    $.o_simulation_method,
    $.o_simulation_multiple,
    $.o_sub_draws,
    $.o_taper_steps,
    $.o_tex,
    $.o_use_penalized_objective_for_hessian,
    $.o_verbose,
    $.o_weighting_matrix,
    $.o_weighting_matrix_scaling_factor,
    $.o_xls_range,
    $.o_xls_sheet,
  ),

  // prior_function and posterior_function share one list and one element rule.
  prior_function: ($) => formC('prior_function', $.prior_posterior_function_options_list),
  posterior_function: ($) => formC('posterior_function', $.prior_posterior_function_options_list),
  prior_posterior_function_options_list: ($) =>
    leftList($.prior_posterior_function_options_list, $.prior_posterior_function_options),
  prior_posterior_function_options: ($) => choice($.o_function, $.o_sampling_draws),

  // simul takes the options of both perfect-foresight steps; each option keeps
  // the node of the set it belongs to.
  simul: ($) => formA('simul', $.simul_options_list),
  simul_options_list: ($) => leftList($.simul_options_list, $.simul_options),
  simul_options: ($) => choice($.perfect_foresight_setup_options, $.perfect_foresight_solver_options),

  external_function: ($) => formC('external_function', $.external_function_options_list),
  external_function_options_list: ($) =>
    leftList($.external_function_options_list, $.external_function_options),
  external_function_options: ($) => choice(
    $.o_ext_func_name,
    $.o_ext_func_nargs,
    $.o_first_deriv_provided,
    $.o_second_deriv_provided,
  ),

  stoch_simul: ($) => formB('stoch_simul', $.stoch_simul_options_list, $.symbol_list),
  stoch_simul_options_list: ($) => leftList($.stoch_simul_options_list, $.stoch_simul_options),
  // The part of stoch_simul's options that osr and ramsey_policy (and through
  // it discretionary_policy) accept as well.
  stoch_simul_primary_options: ($) => choice(
    $.o_aim_solver,
    $.o_analytical_girf,
    $.o_ar,
    $.o_conditional_variance_decomposition,
    $.o_contemporaneous_correlation,
    $.o_diagonal_only,
    $.o_dr,
    $.o_dr_cycle_reduction_maxiter,
    $.o_dr_cycle_reduction_tol,
    $.o_dr_display_tol,
    $.o_dr_logarithmic_reduction_maxiter,
    $.o_dr_logarithmic_reduction_tol,
    $.o_drop,
    $.o_emas_drop,
    $.o_emas_girf,
    $.o_emas_max_iter,
    $.o_emas_tolf,
    $.o_filtered_theoretical_moments_grid,
    $.o_graph_format,
    $.o_hp_filter,
    $.o_irf,
    $.o_irf_in_percent,
    $.o_irf_plot_threshold,
    $.o_irf_shocks,
    $.o_k_order_solver,
    $.o_nocorr,
    $.o_nodisplay,
    $.o_nofunctions,
    $.o_nograph,
    $.o_nomodelsummary,
    $.o_nomoments,
    $.o_noprint,
    $.o_order,
    $.o_partial_information,
    $.o_periods,
    $.o_print,
    $.o_pruning,
    $.o_qz_criterium,
    $.o_qz_zero_threshold,
    $.o_relative_irf,
    $.o_replic,
    $.o_simul_replic,
    $.o_solve_algo,
    $.o_stderr_multiples,
    $.o_tex,
  ),
  stoch_simul_options: ($) => choice(
    $.o_bandpass_filter,
    $.o_loglinear,
    $.o_nodecomposition,
    $.o_one_sided_hp_filter,
    $.o_spectral_density,
    $.stoch_simul_primary_options,
  ),

  // --- Kalman filter and smoother option sets ---------------------------------

  // Shared by identification, estimation, sensitivity, shock_decomposition and
  // calib_smoother.
  kalman_filter_primary_options: ($) => choice(
    $.o_diffuse_filter,
    $.o_diffuse_kalman_tol,
    $.o_heteroskedastic_filter,
    $.o_kalman_algo,
    $.o_kalman_tol,
    $.o_lik_init,
    $.o_skewed_kalman_mvnlogcdf,
    $.o_skewed_kalman_prune_tol,
    $.o_skewed_kalman_rank_deficiency_transform,
    $.o_use_univariate_filters_if_singularity_is_detected,
  ),
  kalman_smoother_primary_options: ($) => choice(
    $.o_filter_covariance,
    $.o_filter_decomposition,
    $.o_smoothed_shock_variance,
    $.o_smoothed_state_uncertainty,
    $.o_smoother_redux,
    $.o_updated_covariance,
    $.o_use_univariate_smoother_if_singularity_is_detected,
  ),

  // --- osr, file commands, identification ---------------------------------------

  osr_options_list: ($) => leftList($.osr_options_list, $.osr_options),
  osr_options: ($) => choice(
    $.o_analytic_derivation,
    $.o_analytic_derivation_mode,
    $.o_huge_number,
    $.o_opt_algo,
    $.o_optim,
    $.o_osr_maxit,
    $.o_osr_tolf,
    $.o_planner_discount,
    $.o_planner_discount_latex_name,
    $.o_silent_optimizer,
    $.stoch_simul_primary_options,
  ),
  osr: ($) => formB('osr', $.osr_options_list, $.symbol_list),

  // Commands whose parenthesis holds one file name instead of options.
  vorlatype: ($) => seq(kw('vorlatype'), '(', $.filename, ')', optional($.symbol_list), ';'),
  vorlasave: ($) => seq(kw('vorlasave'), '(', $.filename, ')', optional($.symbol_list), ';'),
  load_params_and_steady_state: ($) => seq(kw('load_params_and_steady_state'), '(', $.filename, ')', ';'),
  save_params_and_steady_state: ($) => seq(kw('save_params_and_steady_state'), '(', $.filename, ')', ';'),

  identification: ($) => formA('identification', $.identification_options_list),
  identification_options_list: ($) =>
    rightList($.identification_options_list, $.identification_option),
  identification_option: ($) => choice(
    $.kalman_filter_primary_options,
    $.o_advanced,
    $.o_analytic_derivation,
    $.o_analytic_derivation_mode,
    $.o_ar,
    $.o_checks_via_subsets,
    $.o_graph_format,
    $.o_grid_nbr,
    $.o_gsa_prior_range,
    $.o_gsa_sample_file,
    $.o_load_ident_files,
    $.o_max_dim_cova_group,
    $.o_max_dim_subsets_groups,
    $.o_no_identification_minimal,
    $.o_no_identification_moments,
    $.o_no_identification_reducedform,
    $.o_no_identification_spectrum,
    $.o_no_identification_strength,
    $.o_nodisplay,
    $.o_nograph,
    $.o_normalize_jacobians,
    $.o_order,
    $.o_parameter_set,
    $.o_periods,
    $.o_prior_mc,
    $.o_prior_trunc,
    $.o_replic,
    $.o_schur_vec_tol,
    $.o_tex,
    $.o_tol_deriv,
    $.o_tol_rank,
    $.o_tol_sv,
    $.o_useautocorr,
  ),

  // --- Optimal policy ------------------------------------------------------------

  // The two commands come before their option lists, which are defined with
  // discretionary_policy's below.
  ramsey_model: ($) => formA('ramsey_model', $.ramsey_model_options_list),
  ramsey_policy: ($) => formB('ramsey_policy', $.ramsey_policy_options_list, $.symbol_list),

  // --- Planner objective, occbin, discretionary policy, TeX output ---------------

  evaluate_planner_objective: ($) =>
    formA('evaluate_planner_objective', $.evaluate_planner_objective_options_list),
  evaluate_planner_objective_options_list: ($) =>
    rightList($.evaluate_planner_objective_options_list, $.evaluate_planner_objective_option),
  evaluate_planner_objective_option: ($) => choice(
    $.o_evaluate_planner_objective_drop,
    $.o_evaluate_planner_objective_periods,
  ),

  occbin_setup: ($) => formA('occbin_setup', $.occbin_setup_options_list),
  occbin_setup_options_list: ($) => rightList($.occbin_setup_options_list, $.occbin_setup_option),
  occbin_setup_option: ($) => choice(
    $.o_occbin_filter_init_periods_using_particles,
    $.o_occbin_filter_particle_diagnostics_graph_periods,
    $.o_occbin_filter_particle_diagnostics_nograph,
    $.o_occbin_filter_particle_diagnostics_status,
    $.o_occbin_filter_particle_draw_states_from_empirical_density,
    $.o_occbin_filter_particle_initial_state_ergodic_simul,
    $.o_occbin_filter_particle_number_of_particles,
    $.o_occbin_filter_particle_number_of_shocks_per_particle,
    $.o_occbin_filter_particle_state_draws,
    $.o_occbin_filter_particle_state_importance_sampling_logpost_crit_threshold,
    $.o_occbin_filter_particle_state_importance_sampling_pkf_init,
    $.o_occbin_filter_particle_state_importance_sampling_slice_burnin,
    $.o_occbin_filter_particle_state_importance_sampling_slice_override_iteration,
    $.o_occbin_filter_particle_status,
    $.o_occbin_filter_particle_use_pkf_updated_state_threshold,
    $.o_occbin_filter_use_relaxation,
    $.o_occbin_likelihood_brute_force_extra_regime_guess,
    $.o_occbin_likelihood_brute_force_regime_guess,
    $.o_occbin_likelihood_check_ahead_periods,
    $.o_occbin_likelihood_curb_retrench,
    $.o_occbin_likelihood_first_period_binding_regime_allowed,
    $.o_occbin_likelihood_first_period_occbin_update,
    $.o_occbin_likelihood_inversion_filter,
    $.o_occbin_likelihood_max_check_ahead_periods,
    $.o_occbin_likelihood_max_kalman_iterations,
    $.o_occbin_likelihood_maxit,
    $.o_occbin_likelihood_periodic_solution,
    $.o_occbin_likelihood_periods,
    $.o_occbin_likelihood_piecewise_kalman_filter,
    $.o_occbin_posterior_importance_sampling_filter,
    $.o_occbin_posterior_importance_sampling_orig_dname,
    $.o_occbin_posterior_importance_sampling_orig_filter,
    $.o_occbin_posterior_importance_sampling_orig_fname,
    $.o_occbin_posterior_importance_sampling_status,
    $.o_occbin_posterior_importance_sampling_sub_draws,
    $.o_occbin_simul_check_ahead_periods,
    $.o_occbin_simul_curb_retrench,
    $.o_occbin_simul_debug,
    $.o_occbin_simul_max_check_ahead_periods,
    $.o_occbin_simul_maxit,
    $.o_occbin_simul_periodic_solution,
    $.o_occbin_simul_periodic_solution_strict,
    $.o_occbin_simul_periodic_solution_threshold,
    $.o_occbin_simul_periods,
    $.o_occbin_simul_reset_check_ahead_periods,
    $.o_occbin_simul_reset_regime_in_new_period,
    $.o_occbin_smoother_check_ahead_periods,
    $.o_occbin_smoother_curb_retrench,
    $.o_occbin_smoother_debug,
    $.o_occbin_smoother_first_period_occbin_update,
    $.o_occbin_smoother_inversion_filter,
    $.o_occbin_smoother_max_check_ahead_periods,
    $.o_occbin_smoother_max_number_of_iterations,
    $.o_occbin_smoother_maxit,
    $.o_occbin_smoother_periodic_solution,
    $.o_occbin_smoother_periods,
    $.o_occbin_smoother_piecewise_kalman_filter,
    $.o_occbin_smoother_plot,
  ),

  occbin_solver: ($) => formA('occbin_solver', $.occbin_solver_options_list),
  occbin_solver_options_list: ($) => rightList($.occbin_solver_options_list, $.occbin_solver_option),
  occbin_solver_option: ($) => choice(
    $.o_occbin_simul_check_ahead_periods,
    $.o_occbin_simul_curb_retrench,
    $.o_occbin_simul_debug,
    $.o_occbin_simul_max_check_ahead_periods,
    $.o_occbin_simul_maxit,
    $.o_occbin_simul_periodic_solution,
    $.o_occbin_simul_periodic_solution_strict,
    $.o_occbin_simul_periodic_solution_threshold,
    $.o_occbin_simul_periods,
    $.o_occbin_simul_reset_check_ahead_periods,
    $.o_occbin_simul_reset_regime_in_new_period,
  ),

  occbin_write_regimes: ($) => formA('occbin_write_regimes', $.occbin_write_regimes_options_list),
  occbin_write_regimes_options_list: ($) =>
    rightList($.occbin_write_regimes_options_list, $.occbin_write_regimes_option),
  occbin_write_regimes_option: ($) => choice(
    $.o_occbin_write_regimes_filename,
    $.o_occbin_write_regimes_periods,
    $.o_occbin_write_regimes_simul,
    $.o_occbin_write_regimes_smoother,
  ),

  occbin_graph: ($) => formB('occbin_graph', $.occbin_graph_options_list, $.symbol_list),
  occbin_graph_options_list: ($) => rightList($.occbin_graph_options_list, $.occbin_graph_option),
  occbin_graph_option: ($) => choice($.o_occbin_graph_noconstant),

  discretionary_policy: ($) =>
    formB('discretionary_policy', $.discretionary_policy_options_list, $.symbol_list),
  discretionary_policy_options_list: ($) =>
    leftList($.discretionary_policy_options_list, $.discretionary_policy_options),
  // Everything ramsey_policy accepts, plus the options of the discretionary
  // solver; "maxit" is o_dp_maxit here.
  discretionary_policy_options: ($) => choice(
    $.o_discretionary_tol,
    $.o_dp_maxit,
    $.o_planner_discount_latex_name,
    $.ramsey_policy_options,
  ),

  ramsey_model_options_list: ($) => leftList($.ramsey_model_options_list, $.ramsey_model_options),
  ramsey_model_options: ($) => choice(
    $.o_instruments,
    $.o_planner_discount,
    $.o_planner_discount_latex_name,
  ),
  ramsey_policy_options_list: ($) => leftList($.ramsey_policy_options_list, $.ramsey_policy_options),
  ramsey_policy_options: ($) => choice(
    $.o_instruments,
    $.o_planner_discount,
    $.stoch_simul_primary_options,
  ),

  // "write_equation_tags" is a fixed hidden word, not an option: the node
  // shows only the parentheses.
  write_latex_dynamic_model: ($) => texCommand('write_latex_dynamic_model'),
  write_latex_static_model: ($) => texCommand('write_latex_static_model'),
  write_latex_original_model: ($) => texCommand('write_latex_original_model'),
  write_latex_steady_state_model: ($) => seq(kw('write_latex_steady_state_model'), ';'),

  // --- Extended path, model diagnostics -------------------------------------------

  extended_path: ($) => formA('extended_path', $.extended_path_options_list),
  extended_path_options_list: ($) => rightList($.extended_path_options_list, $.extended_path_option),
  extended_path_option: ($) => choice(
    $.o_lmmcp,
    $.o_periods,
    $.o_sep_hybrid,
    $.o_sep_integration,
    $.o_sep_order,
    $.o_sep_quadrature_nodes,
    $.o_sep_tree,
    $.o_solver_periods,
    $.o_use_first_order_solution,
  ),
  model_diagnostics: ($) => seq(kw('model_diagnostics'), ';'),

  // --- smoother2histval and the heterogeneous-agent steady state ------------------

  smoother2histval: ($) => formA('smoother2histval', $.smoother2histval_options_list),
  smoother2histval_options_list: ($) =>
    rightList($.smoother2histval_options_list, $.smoother2histval_option),
  smoother2histval_option: ($) => choice($.o_invars, $.o_outfile, $.o_outvars, $.o_period),

  heterogeneity_load_steady_state: ($) =>
    formA('heterogeneity_load_steady_state', $.heterogeneity_load_steady_state_options_list),
  heterogeneity_load_steady_state_options_list: ($) => leftList(
    $.heterogeneity_load_steady_state_options_list,
    $.heterogeneity_load_steady_state_options,
  ),
  heterogeneity_load_steady_state_options: ($) => choice(
    $.o_heterogeneity_steady_state_filename,
    $.o_heterogeneity_steady_state_tolf,
    $.o_heterogeneity_steady_state_variable,
  ),

  heterogeneity_compute_steady_state: ($) =>
    formA('heterogeneity_compute_steady_state', $.heterogeneity_compute_steady_state_options_list),
  heterogeneity_compute_steady_state_options_list: ($) => leftList(
    $.heterogeneity_compute_steady_state_options_list,
    $.heterogeneity_compute_steady_state_options,
  ),
  heterogeneity_compute_steady_state_options: ($) => choice(
    $.o_calibration_max_iter,
    $.o_calibration_target_equations,
    $.o_calibration_tolf,
    $.o_calibration_verbosity,
    $.o_forward_check_every,
    $.o_forward_max_iter,
    $.o_forward_tol,
    $.o_forward_verbosity,
    $.o_heterogeneity_steady_state_filename,
    $.o_heterogeneity_steady_state_variable,
    $.o_time_iteration_early_stopping,
    $.o_time_iteration_learning_rate,
    $.o_time_iteration_max_iter,
    $.o_time_iteration_solver_factor,
    $.o_time_iteration_solver_max_iter,
    $.o_time_iteration_solver_stop_on_error,
    $.o_time_iteration_solver_tolf,
    $.o_time_iteration_solver_tolx,
    $.o_time_iteration_tol,
    $.o_time_iteration_verbosity,
  ),

  // --- Heterogeneous-agent solution and simulation -----------------------------------

  heterogeneity_solve: ($) => formA('heterogeneity_solve', $.heterogeneity_solve_options_list),
  heterogeneity_solve_options_list: ($) =>
    leftList($.heterogeneity_solve_options_list, $.heterogeneity_solve_options),
  heterogeneity_solve_options: ($) => choice($.o_truncation_horizon),

  heterogeneity_simulate: ($) =>
    formB('heterogeneity_simulate', $.heterogeneity_simulate_options_list, $.symbol_list),
  heterogeneity_simulate_options_list: ($) =>
    leftList($.heterogeneity_simulate_options_list, $.heterogeneity_simulate_options),
  heterogeneity_simulate_options: ($) => choice(
    $.o_drop,
    $.o_graph_format,
    $.o_irf,
    $.o_irf_plot_threshold,
    $.o_irf_shocks,
    $.o_nodisplay,
    $.o_nograph,
    $.o_noprint,
    $.o_periods,
    $.o_print,
    $.o_relative_irf,
    $.o_tex,
  ),
};

module.exports = { rules };
