# cmake -DSOURCE=tarn.jpg -DSIZE=48 -DOUTPUT=tarnchess.png -P MakeIcon.cmake
# The application icon at one size: the product mark with the black outside its gold ring
# made transparent, scaled down.
execute_process(
  COMMAND /usr/bin/convert ${SOURCE}
          ( +clone -fill black -colorize 100 -fill white -draw "circle 128,128 128,5" )
          -alpha off -compose CopyOpacity -composite
          -resize ${SIZE}x${SIZE} -strip PNG32:${OUTPUT}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "convert could not make ${OUTPUT}")
endif()
