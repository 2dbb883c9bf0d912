// g++ traces the comparisons of floating-point values as well (-fsanitize-coverage=trace-cmp),
// which libFuzzer does not follow: they are traced to nothing.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
