model = iPad3,4
idiom = tablet
screenWidth = 768
screenHeight = 1024
scale = 1
systemVersion = 8.10
