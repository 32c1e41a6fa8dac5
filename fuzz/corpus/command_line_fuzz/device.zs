pause on
network off
ads nofill
quit-event
