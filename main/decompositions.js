/**
 * Shock decompositions, VAR and regime-switching commands, sensitivity
 * analysis, forecasting and calib_smoother.
 *
 * These commands take the shapes of command_shapes.js (formA, formB,
 * formC). Nearly all of their option lists are right-recursive, so the
 * outermost list node holds the first option; only forecast and
 * conditional_forecast keep left-recursive lists, and those are named
 * `..._options` rather than `..._options_list`.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw, leftList, rightList } = require('../common/dsl');
const { formA, formB, formC } = require('./command_shapes');

// --- Decompositions, VAR, regime switching, sensitivity -----------------------

const rules = {
  // The four decomposition commands come first; their option lists follow
  // sensitivity below.
  shock_decomposition: ($) =>
    formB('shock_decomposition', $.shock_decomposition_options_list, $.symbol_list),
  realtime_shock_decomposition: ($) =>
    formB('realtime_shock_decomposition', $.realtime_shock_decomposition_options_list, $.symbol_list),
  plot_shock_decomposition: ($) =>
    formB('plot_shock_decomposition', $.plot_shock_decomposition_options_list, $.symbol_list),
  initial_condition_decomposition: ($) =>
    formB('initial_condition_decomposition', $.initial_condition_decomposition_options_list, $.symbol_list),
  squeeze_shock_decomposition: ($) =>
    seq(kw('squeeze_shock_decomposition'), optional($.symbol_list), ';'),

  bvar_prior_option: ($) => choice(
    $.o_bvar_prior_decay,
    $.o_bvar_prior_flat,
    $.o_bvar_prior_lambda,
    $.o_bvar_prior_mu,
    $.o_bvar_prior_omega,
    $.o_bvar_prior_tau,
    $.o_bvar_prior_train,
  ),
  bvar_common_option: ($) => choice(
    $.bvar_prior_option,
    $.o_constant,
    $.o_datafile,
    $.o_first_obs,
    $.o_nobs,
    $.o_noconstant,
    $.o_prefilter,
    $.o_presample,
    $.o_xls_range,
    $.o_xls_sheet,
  ),
  // The shared set is the element itself: no bvar_density_option node.
  bvar_density_options_list: ($) => rightList($.bvar_density_options_list, $.bvar_common_option),
  // The number after the options is required.
  bvar_density: ($) =>
    seq(kw('bvar_density'), optional(seq('(', $.bvar_density_options_list, ')')), $.int_number, ';'),

  bvar_forecast_option: ($) => choice(
    $.bvar_common_option,
    $.o_bvar_conf_sig,
    $.o_bvar_replic,
    $.o_forecast,
  ),
  bvar_forecast_options_list: ($) => rightList($.bvar_forecast_options_list, $.bvar_forecast_option),
  bvar_forecast: ($) =>
    seq(kw('bvar_forecast'), optional(seq('(', $.bvar_forecast_options_list, ')')), $.int_number, ';'),

  bvar_irf: ($) => seq(kw('bvar_irf'), '(', $.int_number, ',', $.quoted_string, ')', ';'),

  sbvar_option: ($) => choice(
    $.o_aband,
    $.o_alpha,
    $.o_apband,
    $.o_beta,
    $.o_cms,
    $.o_cnum,
    $.o_coefficients_prior_hyperparameters,
    $.o_contemp_reduced_form,
    $.o_cross_restrictions,
    $.o_data,
    $.o_datafile,
    $.o_dummy_obs,
    $.o_eq_cms,
    $.o_eq_ms,
    $.o_final_subperiod,
    $.o_final_year,
    $.o_flat_prior,
    $.o_foreband,
    $.o_forecast,
    $.o_freq,
    $.o_gsig2_lmdm,
    $.o_indxap,
    $.o_indxestima,
    $.o_indxfore,
    $.o_indxgdls,
    $.o_indxgforhat,
    $.o_indxgimfhat,
    $.o_indximf,
    $.o_indxovr,
    $.o_indxparr,
    $.o_indxscalesstates,
    $.o_initial_subperiod,
    $.o_initial_year,
    $.o_ncms,
    $.o_ncsk,
    $.o_ninv,
    $.o_nlags,
    $.o_no_bayesian_prior,
    $.o_nstates,
    $.o_nstd,
    $.o_q_diag,
    $.o_real_pseudo_forecast,
    $.o_restriction_fname,
    $.o_tlindx,
    $.o_tlnumber,
    $.o_vlist,
    $.o_vlistlog,
    $.o_vlistper,
  ),
  sbvar_options_list: ($) => rightList($.sbvar_options_list, $.sbvar_option),
  sbvar: ($) => formA('sbvar', $.sbvar_options_list),

  // Regime-switching commands: element, list, then the command.
  ms_variance_decomposition_option: ($) => choice(
    $.o_error_band_percentiles,
    $.o_file_tag,
    $.o_filtered_probabilities,
    $.o_free_parameters,
    $.o_horizon,
    $.o_no_error_bands,
    $.o_output_file_tag,
    $.o_parameter_uncertainty,
    $.o_regime,
    $.o_regimes,
    $.o_shock_draws,
    $.o_shocks_per_parameter,
    $.o_simulation_file_tag,
    $.o_thinning_factor,
  ),
  ms_variance_decomposition_options_list: ($) =>
    rightList($.ms_variance_decomposition_options_list, $.ms_variance_decomposition_option),
  ms_variance_decomposition: ($) =>
    formA('ms_variance_decomposition', $.ms_variance_decomposition_options_list),

  ms_forecast_option: ($) => choice(
    $.o_data_obs_nbr,
    $.o_error_band_percentiles,
    $.o_file_tag,
    $.o_free_parameters,
    $.o_horizon,
    $.o_median,
    $.o_output_file_tag,
    $.o_parameter_uncertainty,
    $.o_regime,
    $.o_regimes,
    $.o_shock_draws,
    $.o_shocks_per_parameter,
    $.o_simulation_file_tag,
    $.o_thinning_factor,
  ),
  ms_forecast_options_list: ($) => rightList($.ms_forecast_options_list, $.ms_forecast_option),
  ms_forecast: ($) => formA('ms_forecast', $.ms_forecast_options_list),

  ms_irf_option: ($) => choice(
    $.o_error_band_percentiles,
    $.o_file_tag,
    $.o_filtered_probabilities,
    $.o_free_parameters,
    $.o_horizon,
    $.o_median,
    $.o_output_file_tag,
    $.o_parameter_uncertainty,
    $.o_regime,
    $.o_regimes,
    $.o_shock_draws,
    $.o_shocks_per_parameter,
    $.o_simulation_file_tag,
    $.o_thinning_factor,
  ),
  ms_irf_options_list: ($) => rightList($.ms_irf_options_list, $.ms_irf_option),
  // The only regime-switching command that takes a variable list.
  ms_irf: ($) => formB('ms_irf', $.ms_irf_options_list, $.symbol_list),

  ms_compute_probabilities_option: ($) => choice(
    $.o_file_tag,
    $.o_filtered_probabilities,
    $.o_output_file_tag,
    $.o_real_time_smoothed,
  ),
  ms_compute_probabilities_options_list: ($) =>
    rightList($.ms_compute_probabilities_options_list, $.ms_compute_probabilities_option),
  ms_compute_probabilities: ($) =>
    formA('ms_compute_probabilities', $.ms_compute_probabilities_options_list),

  ms_compute_mdd_option: ($) => choice(
    $.o_file_tag,
    $.o_output_file_tag,
    $.o_proposal_draws,
    $.o_proposal_lower_bound,
    $.o_proposal_type,
    $.o_proposal_upper_bound,
    $.o_simulation_file_tag,
    $.o_use_mean_center,
  ),
  ms_compute_mdd_options_list: ($) => rightList($.ms_compute_mdd_options_list, $.ms_compute_mdd_option),
  ms_compute_mdd: ($) => formA('ms_compute_mdd', $.ms_compute_mdd_options_list),

  ms_simulation_option: ($) => choice(
    $.o_adaptive_mh_draws,
    $.o_file_tag,
    $.o_ms_drop,
    $.o_ms_mh_replic,
    $.o_output_file_tag,
    $.o_save_draws,
    $.o_thinning_factor,
  ),
  ms_simulation_options_list: ($) => rightList($.ms_simulation_options_list, $.ms_simulation_option),
  ms_simulation: ($) => formA('ms_simulation', $.ms_simulation_options_list),

  ms_estimation_option: ($) => choice(
    $.o_alpha,
    $.o_beta,
    $.o_coefficients_prior_hyperparameters,
    $.o_contemp_reduced_form,
    $.o_convergence_ending_value,
    $.o_convergence_increment_value,
    $.o_convergence_starting_value,
    $.o_cross_restrictions,
    $.o_datafile,
    $.o_file_tag,
    $.o_final_subperiod,
    $.o_final_year,
    $.o_freq,
    $.o_function_convergence_criterion,
    $.o_gsig2_lmdm,
    $.o_initial_subperiod,
    $.o_initial_year,
    $.o_max_block_iterations,
    $.o_max_iterations_increment_value,
    $.o_max_iterations_starting_value,
    $.o_max_number_of_stages,
    $.o_max_repeated_optimization_runs,
    $.o_nlags,
    $.o_no_bayesian_prior,
    $.o_no_create_init,
    $.o_number_of_large_perturbations,
    $.o_number_of_posterior_draws_after_perturbation,
    $.o_number_of_small_perturbations,
    $.o_output_file_tag,
    $.o_parameter_convergence_criterion,
    $.o_random_function_convergence_criterion,
    $.o_random_parameter_convergence_criterion,
    $.o_specification,
    $.o_xls_range,
    $.o_xls_sheet,
  ),
  ms_estimation_options_list: ($) => rightList($.ms_estimation_options_list, $.ms_estimation_option),
  ms_estimation: ($) => formA('ms_estimation', $.ms_estimation_options_list),

  sensitivity: ($) => formA('sensitivity', $.sensitivity_options_list),
  sensitivity_options_list: ($) => rightList($.sensitivity_options_list, $.sensitivity_option),
  sensitivity_option: ($) => choice(
    $.kalman_filter_primary_options,
    $.kalman_smoother_primary_options,
    $.o_analytic_derivation,
    $.o_analytic_derivation_mode,
    $.o_ar,
    $.o_datafile,
    $.o_first_obs,
    $.o_forecasts_conf_sig,
    $.o_graph_format,
    $.o_gsa_alpha2_redform,
    $.o_gsa_alpha2_rmse,
    $.o_gsa_alpha2_stab,
    $.o_gsa_alpha_rmse,
    $.o_gsa_identification,
    $.o_gsa_ilptau,
    $.o_gsa_istart_rmse,
    $.o_gsa_ksstat_redform,
    $.o_gsa_lik_only,
    $.o_gsa_load_redform,
    $.o_gsa_load_rmse,
    $.o_gsa_load_stab,
    $.o_gsa_logtrans_redform,
    $.o_gsa_morris,
    $.o_gsa_morris_nliv,
    $.o_gsa_morris_ntra,
    $.o_gsa_namendo,
    $.o_gsa_namexo,
    $.o_gsa_namlagendo,
    $.o_gsa_neighborhood_width,
    $.o_gsa_nsam,
    $.o_gsa_pfilt_rmse,
    $.o_gsa_ppost,
    $.o_gsa_pprior,
    $.o_gsa_prior_range,
    $.o_gsa_pvalue_corr,
    $.o_gsa_pvalue_ks,
    $.o_gsa_redform,
    $.o_gsa_rmse,
    $.o_gsa_stab,
    $.o_gsa_threshold_redform,
    $.o_gsa_var_rmse,
    $.o_load_ident_files,
    $.o_loglinear,
    $.o_mh_conf_sig,
    $.o_mode_file,
    $.o_nobs,
    $.o_nodisplay,
    $.o_nograph,
    $.o_prefilter,
    $.o_presample,
    $.o_useautocorr,
  ),

  shock_decomposition_options_list: ($) =>
    rightList($.shock_decomposition_options_list, $.shock_decomposition_option),
  shock_decomposition_option: ($) => choice(
    $.kalman_filter_primary_options,
    $.kalman_smoother_primary_options,
    $.o_colormap,
    $.o_datafile,
    $.o_first_obs,
    $.o_forecast_type,
    $.o_init_state,
    $.o_loglinear,
    $.o_nobs,
    $.o_parameter_set,
    $.o_prefilter,
    $.o_shock_decomposition_nograph,
    $.o_shock_decomposition_with_epilogue,
    $.o_use_shock_groups,
    $.o_xls_range,
    $.o_xls_sheet,
  ),

  realtime_shock_decomposition_options_list: ($) =>
    rightList($.realtime_shock_decomposition_options_list, $.realtime_shock_decomposition_option),
  realtime_shock_decomposition_option: ($) => choice(
    $.o_colormap,
    $.o_datafile,
    $.o_fast_realtime,
    $.o_first_obs,
    $.o_nobs,
    $.o_parameter_set,
    $.o_save_realtime,
    $.o_shock_decomposition_forecast,
    $.o_shock_decomposition_nograph,
    $.o_shock_decomposition_presample,
    $.o_shock_decomposition_with_epilogue,
    $.o_use_shock_groups,
  ),

  plot_shock_decomposition_options_list: ($) =>
    rightList($.plot_shock_decomposition_options_list, $.plot_shock_decomposition_option),
  plot_shock_decomposition_option: ($) => choice(
    $.o_colormap,
    $.o_psd_detail_plot,
    $.o_psd_diff,
    $.o_psd_fig_name,
    $.o_psd_flip,
    $.o_psd_graph_format,
    $.o_psd_init2shocks,
    $.o_psd_interactive,
    $.o_psd_max_nrows,
    $.o_psd_nodisplay,
    $.o_psd_nograph,
    $.o_psd_plot_end_date,
    $.o_psd_plot_init_date,
    $.o_psd_realtime,
    $.o_psd_screen_shocks,
    $.o_psd_steadystate,
    $.o_psd_type,
    $.o_psd_vintage,
    $.o_psd_write_xls,
    $.o_use_shock_groups,
  ),

  initial_condition_decomposition_options_list: ($) =>
    rightList($.initial_condition_decomposition_options_list, $.initial_condition_decomposition_option),
  initial_condition_decomposition_option: ($) => choice(
    $.o_icd_colormap,
    $.o_icd_detail_plot,
    $.o_icd_diff,
    $.o_icd_fig_name,
    $.o_icd_flip,
    $.o_icd_graph_format,
    $.o_icd_max_nrows,
    $.o_icd_nodisplay,
    $.o_icd_plot_end_date,
    $.o_icd_plot_init_date,
    $.o_icd_steadystate,
    $.o_icd_type,
    $.o_icd_with_epilogue,
    $.o_icd_write_xls,
  ),

  // --- Forecasting ----------------------------------------------------------------

  forecast: ($) => formB('forecast', $.forecast_options, $.symbol_list),
  forecast_options: ($) => leftList($.forecast_options, $.forecast_option),
  forecast_option: ($) => choice(
    $.o_forecasts_conf_sig,
    $.o_graph_format,
    $.o_nodisplay,
    $.o_nograph,
    $.o_periods,
  ),

  conditional_forecast: ($) => formC('conditional_forecast', $.conditional_forecast_options),
  conditional_forecast_options: ($) => leftList($.conditional_forecast_options, $.conditional_forecast_option),
  conditional_forecast_option: ($) => choice(
    $.o_conditional_forecast_conf_sig,
    $.o_controlled_varexo,
    $.o_parameter_set,
    $.o_periods,
    $.o_replic,
  ),

  // Its one setting is the fixed piece "periods" = n (the "periods" of the
  // deterministic shock elements, not the option o_periods); the variable list
  // is required.
  plot_conditional_forecast: ($) => seq(
    kw('plot_conditional_forecast'),
    optional(seq('(', kw('periods'), '=', $.int_number, ')')),
    $.symbol_list,
    ';',
  ),

  // --- calib_smoother ---------------------------------------------------------------

  calib_smoother: ($) => formB('calib_smoother', $.calib_smoother_options_list, $.symbol_list),
  calib_smoother_options_list: ($) => rightList($.calib_smoother_options_list, $.calib_smoother_option),
  calib_smoother_option: ($) => choice(
    $.kalman_filter_primary_options,
    $.kalman_smoother_primary_options,
    $.o_datafile,
    $.o_filter_step_ahead,
    $.o_filtered_vars,
    $.o_first_obs,
    $.o_loglinear,
    $.o_nobs,
    $.o_parameter_set,
    $.o_prefilter,
    $.o_xls_range,
    $.o_xls_sheet,
  ),
};

module.exports = { rules };
