# Sourced by run.sh and campaign.sh: fills `targets` with NAME=SEED_FOLDER for every seed
# folder, corpus/<name>/ for fuzz_<name> and <subsystem>/corpus/<format>/ for
# <subsystem>_<format>_fuzz. Needs `here` (this folder).
targets=()
for corpus in "$here"/corpus/*/; do
  [ -d "$corpus" ] && targets+=("fuzz_$(basename "$corpus")=$corpus")
done
for corpus in "$here"/*/corpus/*/; do
  [ -d "$corpus" ] || continue
  subsystem="$(basename "$(dirname "$(dirname "$corpus")")")"
  targets+=("${subsystem}_$(basename "$corpus")_fuzz=$corpus")
done
