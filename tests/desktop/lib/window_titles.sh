# The titles of the program's three windows and of its notice, by which the
# shell checks find them (MAIN_TITLE, RULES_TITLE, SCRATCHPAD_TITLE,
# NOTICE_TITLE), and the first question whose check lets "Выход" give a grade
# (FIRST_GRADED_QUESTION), read from the program's own headers by
# program_texts.py.
# shellcheck shell=bash
eval "$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/program_texts.py")"
