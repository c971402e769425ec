# pelmar-cli gps render: the receiver's display after named buttons.
pelmar_cli_case(gps_render_standby EXIT 0 MATCH "^page 1\n$"
  ARGS gps render --out ${CMAKE_CURRENT_BINARY_DIR}/gps_standby.json --press pwr down down down down)
pelmar_cli_case(gps_render_simulated EXIT 0 MATCH "^page 5\n$"
  ARGS gps render --simulate --out ${CMAKE_CURRENT_BINARY_DIR}/gps_position.json --press pwr ent tick)
pelmar_cli_case(gps_render_disabled_button EXIT 0 MATCH "^page 0\nnav is disabled, ignored"
  ARGS gps render --out ${CMAKE_CURRENT_BINARY_DIR}/gps_off.json --press nav)
pelmar_cli_case(gps_render_unknown_button EXIT 2 MATCH "unknown button Foo"
  ARGS gps render --out ${CMAKE_CURRENT_BINARY_DIR}/gps_x.json --press pwr Foo)
pelmar_cli_case(gps_render_needs_out EXIT 2 MATCH "usage: pelmar-cli gps" ARGS gps render --press pwr)
