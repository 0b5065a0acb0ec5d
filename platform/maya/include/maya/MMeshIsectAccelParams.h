#pragma once

// Options of a ray test's acceleration structure; this host tests every face.
class MMeshIsectAccelParams {};
