# The programs' rewrites as real processes: racing, killed, under limits.
e2e_test(rewrites_e2e_test PROGRAMS QAX_TEXT recoder encsniff TIMEOUT 300)
