#!/usr/bin/env bash
# A short tour of the command-line tool in bar and degC (unit system 1, METRIC_BAR), as `make demo`
# prints it. Usage: examples/tour.sh [path of the aquaprop tool, default build/bin/aquaprop]
set -euo pipefail
aq=${1:-build/bin/aquaprop}

step() { printf '\n%s\n' "$*"; }
show() {  # prints the command, then runs it
  printf '  $ %s\n' "$*"
  "$@" 2>&1 | sed 's/^/    /'
}
value() { "$aq" "$@"; }  # one value, 17 significant digits

cat <<TEXT
aquaprop: properties of water and steam (IAPWS-IF97 and its IAPWS transport equations).
Every command below takes its units from --units or from the last argument; "bar" names unit
system 1: bar, degC, kJ/kg, kJ/(kg K), m3/kg. "aquaprop --units" lists all seven systems.
TEXT

step "1. One property. StmPTH reads 'from P(ressure) and T(emperature), the H (enthalpy)';"
echo "   water at 1 bar and 25 degC, in kJ/kg:"
show "$aq" StmPTH 1 25 bar

step "2. Every property of one state: superheated steam at 10 bar and 300 degC."
show "$aq" state --p 10 --T 300 --units bar --digits 6

step "3. A saturation table: the boiling point at each pressure (StmPT), and the enthalpy of the"
echo "   saturated liquid (x = 0) and vapour (x = 1) (StmPQH; Q is the quality x)."
show "$aq" table StmPT --a 1,5,10,50,100 --units bar --digits 6
show "$aq" table StmPQH --a 1,5,10,50,100 --b 0,1 --units bar --digits 6

step "4. A turbine expansion: steam at 100 bar and 500 degC expands to 0.1 bar; isentropic"
echo "   efficiency 85 %."
h1=$(value StmPTH 100 500 bar)
s1=$(value StmPTS 100 500 bar)
h2s=$(value StmPSH 0.1 "$s1" bar)
h2=$(awk -v a="$h1" -v b="$h2s" 'BEGIN { printf "%.17g", a - 0.85 * (a - b) }')
x2=$(value StmPHQ 0.1 "$h2" bar)
t2=$(value StmPHT 0.1 "$h2" bar)
awk -v h1="$h1" -v s1="$s1" -v h2s="$h2s" -v h2="$h2" -v x2="$x2" -v t2="$t2" 'BEGIN {
  printf "   inlet      h1  = StmPTH(100, 500)  = %8.2f kJ/kg, s1 = StmPTS(100, 500) = %.4f kJ/(kg K)\n", h1, s1
  printf "   isentropic h2s = StmPSH(0.1, s1)   = %8.2f kJ/kg\n", h2s
  printf "   actual     h2  = h1 - 0.85 (h1 - h2s) = %.2f kJ/kg\n", h2
  printf "              x2  = StmPHQ(0.1, h2)  = %.4f (wet steam), T2 = StmPHT(0.1, h2) = %.2f degC\n", x2, t2
  printf "   work per kilogram of steam: h1 - h2 = %.1f kJ/kg\n", h1 - h2
}'

step "5. An error code. A result of -1000 or less is never a property but a code from the table in"
echo "   include/aquaprop.h, with its meaning on standard error and exit status 1: 3000 degC is"
echo "   above the range of IAPWS-IF97 (2000 degC)."
printf '  $ %s\n' "$aq StmPTH 1 3000 bar"
status=0
message=$("$aq" StmPTH 1 3000 bar 2>&1 >/dev/null) || status=$?
echo "    $message"
echo "    (exit status $status)"

step "6. What to try next:"
cat <<TEXT
   $aq --help                 the commands; each has its own --help
   $aq --list                 every export with its units
   $aq state --T 120 --x 0.5 --units bar      a wet state at 120 degC
   $aq table StmPTM --a 1,100 --b 25:300:25 --units bar   viscosity, mPa s
   $aq eval StmPHT --units SI < examples/states.csv   a file of (p MPa, h kJ/kg)
   make test; then the C, Python and spreadsheet interfaces in README.md
TEXT
