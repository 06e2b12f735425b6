# The README's examples run as a user types them, their output compared
# with what the README shows.
add_test(NAME readme_examples
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/readme_examples.sh ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/samples $<TARGET_FILE:QAX_TEXT> $<TARGET_FILE:recoder> $<TARGET_FILE:wpview>
          $<TARGET_FILE:encsniff>)
set_tests_properties(readme_examples PROPERTIES LABELS e2e TIMEOUT 120)
