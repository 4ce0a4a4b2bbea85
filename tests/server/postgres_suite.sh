#!/usr/bin/env bash
# The club server's tests on PostgreSQL, run inside scripts/with-postgres.sh (which sets
# MELDORA_TEST_POSTGRES): every server test, the game's web client against the server, then a
# short load and consistency run of two server processes, one of them killed halfway.
#   postgres_suite.sh SERVER_TEST ROUNDTRIP_TEST BENCH_CONSISTENCY MELDORA_SERVER
set -euo pipefail
: "${MELDORA_TEST_POSTGRES:?run inside scripts/with-postgres.sh}"
"$1" --gtest_brief=1
"$2" --gtest_brief=1
"$3" --server "$4" --processes 2 --clients 16 --seconds 3 --requests 4000
"$3" --server "$4" --processes 2 --clients 16 --seconds 4 --requests 4000 --kill-one
