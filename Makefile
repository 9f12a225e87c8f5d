# The two commands of the README, plus the whole i686 stage, the benchmarks and the shipped
# zip. Each begins with scripts/setup.sh.
.PHONY: run test test-i686 bench dist

run:
	@scripts/run.sh

test:
	@scripts/test.sh

test-i686:
	@scripts/test-i686.sh

bench:
	@scripts/bench.sh

dist:
	@scripts/dist.sh
