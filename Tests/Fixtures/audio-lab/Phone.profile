model = iPhone6,1
idiom = phone
screenWidth = 240
screenHeight = 180
scale = 1
systemVersion = 8.10
cameras = back
