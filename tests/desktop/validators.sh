# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the install and package tests: the desktop's own validators, with the few remarks
# that follow from choices made on purpose let through. Each prints what is left and fails when
# anything is.

# The id org.velmora.Velmora keeps the capital of the program's name, as reverse-DNS ids of
# desktop programs commonly do; AppStream's pedantic mode notes every such capital.
validate_metainfo() {
  local report
  report=$(appstreamcli validate --pedantic --no-net "$1" 2>&1) || { echo "$report"; return 1; }
  report=$(grep -v -e '^P: [^ ]*:[0-9]*: cid-contains-uppercase-letter ' -e 'Validation was successful' -e '^$' <<<"$report")
  [[ -z $report ]] || { echo "$report"; return 1; }
}

# The entry belongs in both Graphics and Utility, which the validator hints may show it twice.
validate_desktop_entry() {
  local report
  report=$(desktop-file-validate "$1" 2>&1) || { echo "$report"; return 1; }
  report=$(grep -v ': hint: value "Graphics;Utility;" for key "Categories" .* contains more than one main category' <<<"$report")
  [[ -z $report ]] || { echo "$report"; return 1; }
}
