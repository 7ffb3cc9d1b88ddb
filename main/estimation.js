/**
 * Estimation: the blocks of estimated parameters (with their value slots and
 * prior shapes), starting values, bounds and removals; the data statements;
 * the dotted statements that set the prior or the options of one parameter,
 * standard deviation or correlation; the `estimation` command; and the trend,
 * filter and weight blocks.
 *
 * Its sections stand in five stretches of the definition order (ORDER in
 * grammar.js). Every block list is left-recursive without a
 * separator (each element ends with its own ";"); every option list is
 * left-recursive and requires its commas.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw, blockList, leftList } = require('../common/dsl');

// --- Estimated parameters ---------------------------------------------------

const rules = {
  // A body is never empty, so right after the header the word "end" is
  // still a name: the name of a first entry.
  estimated_params: ($) => seq(
    kw('estimated_params'), optional(seq('(', kw('overwrite'), ')')), ';',
    $.estimated_list, kw('end'), ';',
  ),

  estimated_list: ($) => blockList($.estimated_list, $.estimated_elem),

  estimated_elem: ($) => seq($.estimated_elem1, optional(seq(',', $.estimated_elem2)), ';'),

  // "stderr", "skew", "corr" and "dsge_prior_weight" leave no node: `x` and
  // `stderr x` give the same children.
  estimated_elem1: ($) => choice(
    kw('dsge_prior_weight'),
    $.symbol,
    seq(kw('stderr'), $.symbol),
    seq(kw('skew'), $.symbol),
    seq(kw('corr'), $.symbol, ',', $.symbol),
  ),

  // The slots before the prior shape: one filled slot, or three slots that
  // may each be empty; the shape may follow no slot, one slot or three.
  // An empty slot is marked only by the commas around it. A "_pdf" word is
  // a shape only where a shape may stand; elsewhere it is a name.
  estimated_elem2: ($) => {
    const slot = optional($.expression);
    return choice(
      $.expression,
      seq(slot, ',', slot, ',', slot),
      seq(optional(seq(slot, ',')), $.prior_pdf, ',', $.estimated_elem3),
      seq(slot, ',', slot, ',', slot, ',', $.prior_pdf, ',', $.estimated_elem3),
    );
  },

  // The two to five slots after the prior shape; only a fifth slot must be
  // filled.
  estimated_elem3: ($) => {
    const slot = optional($.expression);
    return choice(
      seq(slot, ',', slot),
      seq(slot, ',', slot, ',', slot),
      seq(slot, ',', slot, ',', slot, ',', slot),
      seq(slot, ',', slot, ',', slot, ',', slot, ',', $.expression),
    );
  },

  // The body may be empty only with "use_calibration"; there "end" right
  // after the header closes the block.
  estimated_params_init: ($) => choice(
    seq(kw('estimated_params_init'), ';', $.estimated_init_list, kw('end'), ';'),
    seq(
      kw('estimated_params_init'), '(', kw('use_calibration'), ')', ';',
      optional($.estimated_init_list), kw('end'), ';',
    ),
  ),

  estimated_init_list: ($) => blockList($.estimated_init_list, $.estimated_init_elem),

  // No "dsge_prior_weight" here: the word is an ordinary name.
  estimated_init_elem: ($) => choice(
    seq($.symbol, ',', $.expression, ';'),
    seq(kw('stderr'), $.symbol, ',', $.expression, ';'),
    seq(kw('skew'), $.symbol, ',', $.expression, ';'),
    seq(kw('corr'), $.symbol, ',', $.symbol, ',', $.expression, ';'),
  ),

  estimated_params_bounds: ($) => seq(
    kw('estimated_params_bounds'), ';', $.estimated_bounds_list, kw('end'), ';',
  ),

  estimated_bounds_list: ($) => blockList($.estimated_bounds_list, $.estimated_bounds_elem),

  estimated_bounds_elem: ($) => choice(
    seq($.symbol, ',', $.expression, ',', $.expression, ';'),
    seq(kw('stderr'), $.symbol, ',', $.expression, ',', $.expression, ';'),
    seq(kw('skew'), $.symbol, ',', $.expression, ',', $.expression, ';'),
    seq(kw('corr'), $.symbol, ',', $.symbol, ',', $.expression, ',', $.expression, ';'),
  ),

  estimated_params_remove: ($) => seq(
    kw('estimated_params_remove'), ';', $.estimated_remove_list, kw('end'), ';',
  ),

  estimated_remove_list: ($) => blockList($.estimated_remove_list, $.estimated_remove_elem),

  estimated_remove_elem: ($) => seq($.estimated_elem1, ';'),

  osr_params_bounds: ($) => seq(kw('osr_params_bounds'), ';', $.osr_bounds_list, kw('end'), ';'),

  osr_bounds_list: ($) => blockList($.osr_bounds_list, $.osr_bounds_elem),

  osr_bounds_elem: ($) => seq($.symbol, ',', $.expression, ',', $.expression, ';'),

  // The shape keywords of an `estimated_params` entry. There is no "dirichlet"
  // member; the plain shape words are `prior_distribution`, the value of
  // "shape".
  prior_pdf: ($) => choice(
    kw('beta_pdf'),
    kw('gamma_pdf'),
    kw('normal_pdf'),
    kw('inv_gamma_pdf'),
    kw('inv_gamma1_pdf'),
    kw('uniform_pdf'),
    kw('inv_gamma2_pdf'),
    kw('weibull_pdf'),
  ),

  // --- Data and dotted statements -------------------------------------------

  set_time: ($) => seq(kw('set_time'), '(', $.date_expr, ')', ';'),

  data: ($) => seq(kw('data'), '(', $.data_options_list, ')', ';'),

  data_options_list: ($) => leftList($.data_options_list, $.data_options),

  data_options: ($) => choice(
    $.o_data_first_obs,
    $.o_data_last_obs,
    $.o_data_nobs,
    $.o_file,
    $.o_series,
    $.o_xls_range,
    $.o_xls_sheet,
  ),

  subsamples: ($) => seq($.subsamples_eq_opt, '(', $.subsamples_name_list, ')', ';'),

  subsamples_eq: ($) => seq($.subsamples_eq_opt, '=', $.subsamples_eq_opt, ';'),

  // No middle name in the subsample forms.
  subsamples_eq_opt: ($) => addressed($, '.', kw('subsamples')),

  subsamples_name_list: ($) => leftList($.subsamples_name_list, $.o_subsample_name),

  // "prior" is also a name, so in `x.prior.prior(...)` the first "prior" is
  // the middle name once the "." after it is read. The bracketed vector of
  // names (a joint prior) exists only here.
  prior: ($) => choice(
    addressed(
      $, '.', optional(seq($.symbol, '.')), kw('prior'),
      '(', $.prior_options_list, ')', ';',
    ),
    seq($.symbol_vec, '.', kw('prior'), '(', $.joint_prior_options_list, ')', ';'),
  ),

  prior_options_list: ($) => leftList($.prior_options_list, $.prior_options),

  prior_options: ($) => choice(
    $.o_domain,
    $.o_interval,
    $.o_mean,
    $.o_median,
    $.o_mode,
    $.o_shape,
    $.o_shift,
    $.o_stdev,
    $.o_truncate,
    $.o_variance,
  ),

  joint_prior_options_list: ($) => leftList($.joint_prior_options_list, $.joint_prior_options),

  // "mean" and "variance" take vectors here.
  joint_prior_options: ($) => choice(
    $.o_domain,
    $.o_interval,
    $.o_mean_vec,
    $.o_median,
    $.o_mode,
    $.o_shape,
    $.o_shift,
    $.o_stdev,
    $.o_truncate,
    $.o_variance_mat,
  ),

  prior_eq: ($) => seq($.prior_eq_opt, '=', $.prior_eq_opt, ';'),

  prior_eq_opt: ($) => addressed($, '.', optional(seq($.symbol, '.')), kw('prior')),

  options: ($) => addressed(
    $, '.', optional(seq($.symbol, '.')), kw('options'),
    '(', $.options_options_list, ')', ';',
  ),

  options_options_list: ($) => leftList($.options_options_list, $.options_options),

  options_options: ($) => choice($.o_bounds, $.o_init, $.o_jscale),

  options_eq: ($) => seq($.options_eq_opt, '=', $.options_eq_opt, ';'),

  options_eq_opt: ($) => addressed($, '.', optional(seq($.symbol, '.')), kw('options')),

  // --- The estimation command -----------------------------------------------

  estimation: ($) => seq(
    kw('estimation'), optional(seq('(', $.estimation_options_list, ')')),
    optional($.symbol_list), ';',
  ),

  estimation_options_list: ($) => leftList($.estimation_options_list, $.estimation_options),

  estimation_options: ($) => choice(
    $.kalman_filter_primary_options,
    $.kalman_smoother_primary_options,
    $.o_additional_optimizer_steps,
    $.o_aim_solver,
    $.o_analytic_derivation,
    $.o_analytical_girf,
    $.o_ar,
    $.o_bayesian_irf,
    $.o_brooks_gelman_plotrows,
    $.o_conditional_likelihood,
    $.o_conditional_variance_decomposition,
    $.o_consider_all_endogenous,
    $.o_consider_all_endogenous_and_auxiliary,
    $.o_consider_only_observed,
    $.o_constant,
    $.o_contemporaneous_correlation,
    $.o_cova_compute,
    $.o_cpf_weights,
    $.o_datafile,
    $.o_diagonal_only,
    $.o_dirname,
    $.o_distribution_approximation,
    $.o_dr,
    $.o_dr_cycle_reduction_maxiter,
    $.o_dr_cycle_reduction_tol,
    $.o_dr_logarithmic_reduction_maxiter,
    $.o_dr_logarithmic_reduction_tol,
    $.o_dsge_var,
    $.o_dsge_varlag,
    $.o_emas_drop,
    $.o_emas_girf,
    $.o_emas_max_iter,
    $.o_emas_tolf,
    $.o_endogenous_prior,
    $.o_est_first_obs,
    $.o_estimate_initial_states_endogenous_prior,
    $.o_estimation_use_pct,
    $.o_fast_kalman_filter,
    $.o_filter_algorithm,
    $.o_filter_step_ahead,
    $.o_filtered_vars,
    $.o_forecast,
    $.o_forecasts_conf_sig,
    $.o_frequentist_smoother,
    $.o_geweke_interval,
    $.o_graph_format,
    $.o_huge_number,
    $.o_irf,
    $.o_irf_in_percent,
    $.o_irf_plot_threshold,
    $.o_irf_shocks,
    $.o_load_mh_file,
    $.o_load_results_after_load_mh,
    $.o_logdata,
    $.o_loglinear,
    $.o_lyapunov,
    $.o_lyapunov_doubling_tol,
    $.o_lyapunov_fixed_point_tol,
    $.o_mcmc_jumping_covariance,
    $.o_mh_conf_sig,
    $.o_mh_drop,
    $.o_mh_init_scale,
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
    $.o_moments_varendo,
    $.o_no_init_estimation_check_first_obs,
    $.o_no_posterior_kernel_density,
    $.o_nobs,
    $.o_noconstant,
    $.o_nodecomposition,
    $.o_nodiagnostic,
    $.o_nodisplay,
    $.o_nograph,
    $.o_nonlinear_filter_initialization,
    $.o_number_of_particles,
    $.o_optim,
    $.o_order,
    $.o_partial_information,
    $.o_particle_filter_options,
    $.o_plot_priors,
    $.o_posterior_max_subsample_draws,
    $.o_posterior_nograph,
    $.o_posterior_sampler_options,
    $.o_posterior_sampling_method,
    $.o_prefilter,
    $.o_presample,
    $.o_prior_trunc,
    $.o_proposal_approximation,
    $.o_proposal_distribution,
    $.o_pruning,
    $.o_qz_zero_threshold,
    $.o_raftery_lewis_diagnostics,
    $.o_raftery_lewis_qrs,
    $.o_relative_irf,
    $.o_resampling,
    $.o_resampling_method,
    $.o_resampling_threshold,
    $.o_rescale_prediction_error_covariance,
    $.o_selected_variables_only,
    $.o_silent_optimizer,
    $.o_smoother,
    $.o_solve_algo,
    $.o_stderr_multiples,
    $.o_sub_draws,
    $.o_taper_steps,
    $.o_tex,
    $.o_use_penalized_objective_for_hessian,
    $.o_xls_range,
    $.o_xls_sheet,
  ),

  // --- Observed variables, trends, filter states and weights ----------------

  varobs: ($) => seq(kw('varobs'), $.varobs_list, ';'),

  varobs_list: ($) => choice($.symbol, seq($.varobs_list, optional(','), $.symbol)),

  // The two trend blocks share their body.
  deterministic_trends: ($) => seq(kw('deterministic_trends'), ';', $.trend_list, kw('end'), ';'),

  observation_trends: ($) => seq(kw('observation_trends'), ';', $.trend_list, kw('end'), ';'),

  trend_list: ($) => blockList($.trend_list, $.trend_element),

  trend_element: ($) => seq($.symbol, '(', $.expression, ')', ';'),

  filter_initial_state: ($) => seq(
    kw('filter_initial_state'), ';', $.filter_initial_state_list, kw('end'), ';',
  ),

  filter_initial_state_list: ($) => blockList(
    $.filter_initial_state_list, $.filter_initial_state_element,
  ),

  filter_initial_state_element: ($) => seq(
    $.symbol, '(', $.signed_integer, ')', '=', $.expression, ';',
  ),

  optim_weights: ($) => seq(kw('optim_weights'), ';', $.optim_weights_list, kw('end'), ';'),

  // No element rule: each entry (one name, or two joined by ",", then the
  // weight) stands directly in a list node. No comma before the weight.
  optim_weights_list: ($) => choice(
    seq($.symbol, $.expression, ';'),
    seq($.optim_weights_list, $.symbol, $.expression, ';'),
    seq($.symbol, ',', $.symbol, $.expression, ';'),
    seq($.optim_weights_list, $.symbol, ',', $.symbol, $.expression, ';'),
  ),

  osr_params: ($) => seq(kw('osr_params'), $.symbol_list, ';'),
};

// --- Helpers ----------------------------------------------------------------

/**
 * The three ways a dotted statement names what it addresses (a name, the
 * standard deviation of a shock, the correlation of two), each followed by
 * `rest`. Each alternative is written out in full, so that in
 * `subsamples_eq_opt` the walk of the rule meets "subsamples" (in the first
 * alternative) before "std" (in the second).
 * @param {GrammarSymbols<string>} $
 * @param {...RuleOrLiteral} rest
 */
function addressed($, ...rest) {
  return choice(
    seq($.symbol, ...rest),
    seq(kw('std'), '(', $.symbol, ')', ...rest),
    seq(kw('corr'), '(', $.symbol, ',', $.symbol, ')', ...rest),
  );
}

module.exports = { rules };
