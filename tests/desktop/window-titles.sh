# The titles of the program's three windows, by which the checks from outside
# find them. Sourced by the shell checks and read by the Python ones.
# shellcheck shell=bash disable=SC2034
MAIN_TITLE='Кронталь (2-ая, 8-ая и 16-ая)'
RULES_TITLE='Перевод чисел из 2-ой системы счисления в 8-ую, 16-ую и обратно'
SCRATCHPAD_TITLE='Черновик для вычислений'
