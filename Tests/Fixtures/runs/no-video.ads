# The ad provider of the runs that are about something else: no rewarded video fills, so neither the intro's start
# boosts nor the continue offer pause a run for one; everything else as the shipped settings.
interstitial.fill = yes
interstitial.delay = 0.5
interstitial.showSeconds = 5
banner.fill = yes
banner.delay = 0.5
video.fill = no
video.delay = 0.5
video.length = 30
video.watchedSeconds = 30
