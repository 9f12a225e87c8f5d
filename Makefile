# The two commands of the README, plus the benchmarks. Each begins with scripts/setup.sh.
.PHONY: run test bench

run:
	@scripts/run.sh

test:
	@scripts/test.sh

bench:
	@scripts/bench.sh
