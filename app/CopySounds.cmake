# Copies the sound cues beside the program; nothing to do while there are none.
if(EXISTS "${SOURCE}")
  file(COPY "${SOURCE}/" DESTINATION "${TARGET}")
endif()
