# The batch forms as cron runs them: no controlling terminal, no input,
# the error stream a file.
e2e_test(batch_forms_e2e_test PROGRAMS QAX_TEXT recoder)
