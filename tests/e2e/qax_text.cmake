# QAX_TEXT in a real terminal, on the sample letter the repository ships.
e2e_test(qax_text_e2e_test PROGRAMS QAX_TEXT DEFINES SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
