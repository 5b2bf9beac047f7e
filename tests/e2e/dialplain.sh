#!/usr/bin/env bash
# dialplain at 10:08:30 on 5 March 2002: the hands where the time puts them.
source "$(dirname "$0")/common.sh"

start dialplain "2002-03-05 10:08:30"
w=$(window "${caption[dialplain]}")
# The clock's centre is at (175, 175) of the client area. The hands come with the first tick, a
# second after the first paint.
until_true 20 near "$w" 157 163 "#000000" || fail "hour hand, half-way to (139, 151)"
until_true 10 near "$w" 196 157 "#000000" || fail "minute hand, half-way to (217, 140)"
expect_eq "$(pixel "$w" 175 150)" "#FFFFFF" "nothing points at twelve"
expect_eq "$(pixel "$w" 175 100)" "#000000" "outline"
echo "dialplain: ok"
