# pelmar-cli gps render: the receiver's display after named buttons.
pelmar_cli_case(gps_render_standby EXIT 0 MATCH "^page 1\n$"
  ARGS gps render --out ${CMAKE_CURRENT_BINARY_DIR}/gps_standby.json --press pwr down down down down)
# The Standby page shows the field being edited (the baud rate, 300 after Pwr) inverted.
pelmar_cli_case(gps_render_inverted_field EXIT 0 MATCH "^page 1\n$"
  FILE ${CMAKE_CURRENT_BINARY_DIR}/gps_inverted.json
  FILE_MATCH "\"text\":\"Standby\",\"points\":[^}]*,\"inverted\":false}.*\"text\":\"300\",\"points\":[^}]*,\"inverted\":true}.*\"text\":\"1200\",\"points\":[^}]*,\"inverted\":false}"
  ARGS gps render --out ${CMAKE_CURRENT_BINARY_DIR}/gps_inverted.json --press pwr)
pelmar_cli_case(gps_render_simulated EXIT 0 MATCH "^page 5\n$"
  ARGS gps render --simulate --out ${CMAKE_CURRENT_BINARY_DIR}/gps_position.json --press pwr ent tick)
pelmar_cli_case(gps_render_disabled_button EXIT 0 MATCH "^page 0\npelmar-cli: nav is disabled, ignored"
  ARGS gps render --out ${CMAKE_CURRENT_BINARY_DIR}/gps_off.json --press nav)
pelmar_cli_case(gps_render_unknown_button EXIT 2 MATCH "unknown button Foo"
  ARGS gps render --out ${CMAKE_CURRENT_BINARY_DIR}/gps_x.json --press pwr Foo)
pelmar_cli_case(gps_render_notes_skipped_scenery EXIT 0 MATCH "^page 1\npelmar-cli: [^\n]*missing.bgl: cannot open, skipped\n$"
  ARGS gps render --scenery ${CMAKE_CURRENT_BINARY_DIR}/missing.bgl --out ${CMAKE_CURRENT_BINARY_DIR}/gps_missing.json
  --press pwr)
pelmar_cli_case(gps_render_needs_out EXIT 2 MATCH "usage: pelmar-cli gps" ARGS gps render --press pwr)

# pelmar-cli gps listen: the failures; the link itself is exercised end to end in tests/gps.
pelmar_cli_case(gps_listen_cannot_open EXIT 1
  MATCH "^pelmar-cli: /dev/pelmar-no-such-tty: Cannot open communications port: COM2: No such file or directory\n$"
  ARGS gps listen /dev/pelmar-no-such-tty --timeout 1)
pelmar_cli_case(gps_listen_undefined_rate EXIT 2 MATCH "usage: pelmar-cli gps"
  ARGS gps listen /dev/pelmar-no-such-tty --baud 9)
pelmar_cli_case(gps_listen_bad_flow EXIT 2 MATCH "usage: pelmar-cli gps" ARGS gps listen /dev/null --flow 3)
pelmar_cli_case(gps_listen_bad_address EXIT 2 MATCH "usage: pelmar-cli gps" ARGS gps listen tcp:127.0.0.1)
pelmar_cli_case(gps_listen_no_frame EXIT 1 MATCH "listening on port [1-9][0-9]*\npelmar-cli: tcp:127\\.0\\.0\\.1:0: no position frame within 1 s\n$"
  ARGS gps listen tcp:127.0.0.1:0 --timeout 1)
pelmar_cli_case(gps_listen_unbindable_address EXIT 1 MATCH "^pelmar-cli: tcp:192\\.0\\.2\\.1:0: Cannot open communications port: COM2: 192\\.0\\.2\\.1:0: [^\n]+\n$"
  ARGS gps listen tcp:192.0.2.1:0 --timeout 1)

# gps render reads scenery as every command does: with --flags, telling which files it skips.
pelmar_cli_case(gps_render_scenery_flags EXIT 0
  MATCH "^page 1\npelmar-cli: [^\n]*missing.bgl: cannot open, skipped\n$"
  ARGS gps render --scenery ${CMAKE_CURRENT_BINARY_DIR}/missing.bgl --scenery ${fixture} --flags 0002
    --out ${CMAKE_CURRENT_BINARY_DIR}/gps_flags.json --press pwr)
pelmar_cli_case(gps_render_bad_flags EXIT 2 MATCH "usage: pelmar-cli gps"
  ARGS gps render --scenery ${fixture} --flags XYZ --out ${CMAKE_CURRENT_BINARY_DIR}/gps_x.json --press pwr)
