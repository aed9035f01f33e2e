MaxColumns 21
CursorSideSpace 121
MaxRows 32767
MaxRows 0
MaxColumns -1
CursorSideSpace -5
DescLineLen -7
DescLineLen 300
