# Untrusted forms: hostile texts, path names, nesting, entity expansion and
# the regression forms of the fuzz target.
formwright_test(test_security ${CMAKE_CURRENT_LIST_DIR}/test_security.cpp)
