# The default phone's screen at one pixel a point: the same game on a quarter of the pixels, for the recorded runs
# whose pictures show what they guard at that size.
screenWidth = 375
screenHeight = 667
scale = 1
