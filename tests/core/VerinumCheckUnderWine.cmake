# Runs the Windows verinum-check under Wine on bytes that text-mode streams would alter:
# a CR LF line end and a Ctrl-Z inside a number must come through exactly as on Linux.
# Called with -DEMULATOR=... -DCHECK=... -DWORK_DIR=...
string(ASCII 26 ctrl_z)
set(input_file ${WORK_DIR}/verinum-check-wine.in)
file(WRITE ${input_file} "4000-0000-0000-0002\r\n40000000${ctrl_z}0000002\n4000000000000003")
execute_process(COMMAND ${EMULATOR} ${CHECK} --tsv
  INPUT_FILE ${input_file} OUTPUT_VARIABLE output RESULT_VARIABLE exit_code)
set(expected "4000-0000-0000-0002\tValid VISA Card\t7\n"
             "40000000${ctrl_z}0000002\tValid VISA Card\t7\n"
             "4000000000000003\tInvalid Card Number\t7\n")
string(CONCAT expected ${expected})
if(NOT output STREQUAL expected OR NOT exit_code EQUAL 1)
  message(FATAL_ERROR "verinum-check under Wine: exit ${exit_code}, output:\n${output}")
endif()
