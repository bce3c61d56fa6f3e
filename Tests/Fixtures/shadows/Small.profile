screenWidth = 320
screenHeight = 480
scale = 1
