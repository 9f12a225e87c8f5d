# The two commands of the README, plus the benchmarks and the shipped zip. Each begins with
# scripts/setup.sh.
.PHONY: run test bench dist

run:
	@scripts/run.sh

test:
	@scripts/test.sh

bench:
	@scripts/bench.sh

dist:
	@scripts/dist.sh
